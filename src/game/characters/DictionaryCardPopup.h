#pragma once
// The card book (view template "Dictionary_Card"): one tab per character, then the equipment cards and the curse
// and abnormal cards, each tab entry with its unlock count; the enchant, stat, unlock and type filters; the card
// list, whose cards a character has not unlocked are shaded, and a tap opening the card view. Read-only: it sends
// nothing. Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "data/rows/CharacterData.h"
#include "data/rows/SkillData.h"
#include "state/records/UserCharacter.h"

#include "engine/Component.h"
#include "engine/assets/ViewBinding.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Dropdown;
class RectTransform;
class SceneObject;
class Text;
class Toggle;
class ToggleGroup;
} // namespace engine

class InfiniteScroll;
class ScrollItem;

// One tab entry (pool group "Dictionary_CardTab_Element"): title in both looks and the progress text.
class DictionaryCardLeftTabObject : public engine::Component {
public:
    static constexpr const char* PoolGroup = "Dictionary_CardTab_Element";

    DictionaryCardLeftTabObject() = default;
    DictionaryCardLeftTabObject(const DictionaryCardLeftTabObject& other) : engine::Component(other) {}
    static void DescribeBindings(engine::ViewBindings<DictionaryCardLeftTabObject>& b);

    // The progress reads prefixValue alone when suffixValue is -1, else the red unlocked count over the total.
    void Setup(const std::string& title, int prefixValue, int suffixValue, int index);
    int Index() const { return _index; }

    engine::SceneObject* _on = nullptr;
    engine::SceneObject* _off = nullptr;
    engine::Text* _onText = nullptr;
    engine::Text* _offText = nullptr;
    engine::Text* _progress = nullptr;
    engine::Toggle* _toggle = nullptr;

private:
    int _index = -1;
};

class DictionaryCardPopup : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Dictionary_Card"};
    static constexpr float CurseViewportY = 77.0f;

    DictionaryCardPopup() = default;
    DictionaryCardPopup(const DictionaryCardPopup& other) : UIBasePage(other) {}
    static void DescribeBindings(engine::ViewBindings<DictionaryCardPopup>& b);

    // Rebuilds the tab entries, selects the first character tab and turns both toggles off; the drop-downs keep
    // their values, which choose the first list.
    void Setup();
    void OnTop() override;

    std::vector<Qorvel::SkillData> GetCharacterCardList(bool isEnchant, int type, int unlock) const;
    std::vector<Qorvel::SkillData> GetEquipmentCardList(int type) const;
    void SetViewportTransform(bool isCurse);
    void OnFilledItem(int index, ScrollItem* item);
    void OnClickCard(int index);

    int SelectedTab() const { return _selectLeftTab; }
    int CharacterCount() const { return _characterDatas ? static_cast<int>(_characterDatas->size()) : 0; }
    // The list the selected tab shows.
    const std::vector<Qorvel::SkillData>& ShownList() const;

    engine::SceneObject* _box = nullptr;
    engine::RectTransform* _viewport = nullptr;
    engine::ToggleGroup* _leftToggleGroup = nullptr;
    std::vector<engine::Toggle*> _leftToggles;
    engine::Toggle* _showReinforce = nullptr;
    engine::Toggle* _showStat = nullptr;
    engine::Dropdown* _dropdown = nullptr;
    engine::Dropdown* _dropdownCategory = nullptr;
    engine::SceneObject* _leftTabContent = nullptr;
    std::vector<DictionaryCardLeftTabObject*> _leftTabList;
    InfiniteScroll* _cardScroll = nullptr;

private:
    void Init();
    void SetReinforceCard();
    void SetStatCard();
    void SetScroll();
    void SetDropDown();
    void SetLeftToggleObject();
    void OnTabSelected(int index);
    void RebuildCharacterList();
    void Refill(bool logCount);
    bool IsCharacterTab(int tab) const { return tab >= 0 && tab < CharacterCount(); }
    bool IsCurseTab(int tab) const { return tab == CharacterCount() + 1; }
    // The player's record of the selected character, or a level-0 record when the player does not own it.
    Qorvel::UserCharacter SelectedRecord() const;
    int SelectedGroup() const;

    std::vector<Qorvel::SkillData> _curseSkills;
    std::vector<Qorvel::SkillData> _equipmentSkills;
    std::vector<Qorvel::SkillData> _characterSkills;
    std::optional<std::vector<Qorvel::CharacterData>> _characterDatas;
    int _selectLeftTab = 0;
    std::vector<Qorvel::CharacterDeckListData> _currentDeckList;
};

namespace dictionary {
// The player's record of a character, or a record with its Id and Level 0, never stored.
Qorvel::UserCharacter RecordOf(int characterId);
// Whether the player owns a skin of that id.
bool OwnsSkin(const std::string& skinId);
} // namespace dictionary
