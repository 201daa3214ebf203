#pragma once
// The combatant information popups: the monster's (template "Battle_MonsterBuff_Popup": name, species,
// intentions with predicted damage, buffs) and the player's (template "Battle_MyBuff_Popup": a buff tab and an
// equipment-option tab), with their rows "Battle_Buff_Popup_Element" and "Battle_MyBuff_Popup_Element".

#include "app/ScrollItem.h"
#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/BuffData.h"
#include "state/records/BuffInfo.h"

#include "engine/Object.h"
#include "engine/assets/ViewBinding.h"
#include "engine/record/OrderedMap.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

class PlayerInfo;

class Battle_Buff_Popup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_MonsterBuff_Popup"};
    static constexpr std::array<float, 3> SlotX{-330, -92, 110};

    Battle_Buff_Popup() = default;
    Battle_Buff_Popup(const Battle_Buff_Popup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<Battle_Buff_Popup>& b);

    void SetUp(std::array<const Qorvel::IntentionData*, 2> intentions, PlayerInfo* monster);
    void OnButton_Close();
    // The monster preview of the number in the text, the popup's monster attacking the player.
    int CalcDamage(std::string_view originDamage) const;

    std::array<const Qorvel::IntentionData*, 2> _intention{};
    engine::OrderedMap<Qorvel::BuffId, Qorvel::BuffInfo> _BuffMap;
    engine::Ref<PlayerInfo> _triggerPlayer;
    std::string IntentionAtlas = "Assets/Bundles/Atlas/Intention.spriteatlas";
    engine::SceneObject* _frame = nullptr;
    engine::Text* _monsterName = nullptr;
    engine::Text* _species = nullptr;
    engine::Text* _intentionName = nullptr;
    engine::Text* _intentionDesc = nullptr;
    engine::Image* _intentionIcon = nullptr;
    engine::Image* _intentionIconBack = nullptr;
    engine::SceneObject* _goNoBuff = nullptr;
    engine::SceneObject* _goContent = nullptr;

protected:
    void Awake() override;
};

class Battle_PlayerBuff_Popup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_MyBuff_Popup"};

    Battle_PlayerBuff_Popup() = default;
    Battle_PlayerBuff_Popup(const Battle_PlayerBuff_Popup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<Battle_PlayerBuff_Popup>& b);

    void SetUp(const engine::OrderedMap<Qorvel::BuffId, Qorvel::BuffInfo>& buffMap);
    void OnButton_Close();
    // Turning a toggle on rebuilds its tab.
    void OnToggle(int index, bool isOn);

    engine::OrderedMap<Qorvel::BuffId, Qorvel::BuffInfo> _BuffMap;
    engine::SceneObject* _goNoBuff = nullptr;
    engine::Text* _textNoBuff = nullptr;
    engine::SceneObject* _goContent = nullptr;
    engine::SceneObject* _goContent2 = nullptr;
    std::vector<engine::Toggle*> _toggles;
    std::vector<engine::SceneObject*> _contents;
    std::vector<engine::SceneObject*> _on;
    std::vector<engine::SceneObject*> _off;

protected:
    void Awake() override;

private:
    void ShowTabs();
    void BuildBuffTab();
    void BuildOptionTab();
    bool _listening = false;
};

class Buff_Debuff_List : public ScrollItem {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_Buff_Popup_Element"};

    Buff_Debuff_List() = default;
    Buff_Debuff_List(const Buff_Debuff_List& other) : ScrollItem(other) {}
    static void DescribeBindings(engine::ViewBindings<Buff_Debuff_List>& b);

    void SetUp(const Qorvel::BuffInfo& buffInfo, const PlayerInfo* owner);
    // The arguments of the buff's description (M the owner's maximum hit points).
    static std::vector<std::string> DescriptionArgs(const Qorvel::BuffInfo& buffInfo, int maxHp);

    engine::Image* Icon = nullptr;
    engine::Text* NameText = nullptr;
    engine::Text* DescText = nullptr;
    engine::Text* TurnText = nullptr;
    std::string spriteAtlas = "Assets/Bundles/Atlas/Buff.spriteatlas";
};

class ReinforceStatInfo : public ScrollItem {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_MyBuff_Popup_Element"};

    ReinforceStatInfo() = default;
    ReinforceStatInfo(const ReinforceStatInfo& other) : ScrollItem(other) {}
    static void DescribeBindings(engine::ViewBindings<ReinforceStatInfo>& b);

    // "[{0}] {1}" with species and desc.
    void Setup(std::string_view species, std::string_view desc);

    engine::Text* _text = nullptr;
};

// Registers the buff icons, labels, effect holder, drop view and the two popups with their rows.
void RegisterBattleBuffViews();
