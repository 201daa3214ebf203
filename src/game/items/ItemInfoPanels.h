#pragma once
// The content panels of the item information popup: the equipment detail (also the equipment book's view), the
// gem panel with its ability line, the other-item panel, and the random box contents list
// ("Equipment_ItemComponents_Popup"). Each holds copies of what it shows. Main thread only.

#include "app/ScrollItem.h"
#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "app/UIViewController.h"
#include "data/ItemForm.h"
#include "data/rows/EquipmentOptionData.h"
#include "engine/Math.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserItem.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace Qorvel {
class CharacterStat;
struct UserCharacter;
} // namespace Qorvel

class GemSlot;
class InfiniteScroll;
class ItemInfoPopup;
class ItemSlot;
class SkillCardInfo;

// The player's current character; none (logged "데이터 없음: " with the id) without a profile or that character.
const Qorvel::UserCharacter* CurrentCharacterOrNone();

// The text of an option's ability: its DescString + "_Basic" as a format filled with (target, DefaultValue).
std::string OptionAbilityText(const Qorvel::EquipmentOptionData& option, const std::string& target);

// A piece's sockets drawn on its gem slots: the closed ones hidden, the open ones empty or with their gem's picture
// (from the icon's atlas) and `onClick` on its tap; `active` shows when the piece has sockets, `empty` when not.
void DrawGemSockets(const Qorvel::UserEquipment& equipment, const std::vector<GemSlot*>& sockets,
                    engine::SceneObject* active, engine::SceneObject* empty, const ItemSlot* icon,
                    const std::function<void(int)>& onClick);
// Toggles the bubble of socket gemIndex (only one shows) and fills it with the gem's name and its ability now.
void ToggleGemBubble(const Qorvel::UserEquipment& equipment, int gemIndex, const std::vector<GemSlot*>& sockets,
                     const std::vector<engine::Text*>& names, const std::vector<engine::Text*>& descs);

// The text colours of the stat rows.
inline constexpr const char* StatWhiteFormat = "<color='#ffffff'>{0}</color>";
inline constexpr const char* StatGreenFormat = "<color='#15FF00'>{0}</color>";
inline constexpr const char* StatRedFormat = "<color='#ff5555'>{0}</color>";

// A comparison row: its object, the difference label and the stat line.
struct StatText {
    engine::SceneObject* _obj = nullptr;
    engine::Text* _changeStat = nullptr;
    Qorvel::CharacterStat* _stat = nullptr;
};

class EquipmentInfo : public UIViewController {
public:
    EquipmentInfo() = default;
    EquipmentInfo(const EquipmentInfo& other) : UIViewController(other), _limitTextColor(other._limitTextColor) {}
    static void DescribeBindings(engine::ViewBindings<EquipmentInfo>& b);

    // Draws the piece: icon, type, name and grade, the level limit, the stat (compared with the slotted piece
    // unless isDictionary), the card (a tap runs cardAction, by default the enlarged card) and the sockets.
    void Setup(const Qorvel::UserEquipment& equipment, std::function<void(int)> cardAction, bool isDictionary);
    // Toggles the description bubble of socket gemIndex.
    void OnClickGem(int gemIndex);

    const std::optional<Qorvel::UserEquipment>& Equipment() const { return _equipment; }

    ItemSlot* _itemSlot = nullptr;
    engine::Text* _name = nullptr;
    engine::Image* _typeImg = nullptr;
    engine::SceneObject* _inUseObj = nullptr;
    engine::Text* _desc = nullptr;
    Qorvel::CharacterStat* _defaultStat = nullptr;
    engine::Text* _recommendLv = nullptr;
    StatText _plusStat;
    StatText _minusStat;
    std::vector<engine::SceneObject*> _statDiffer;
    SkillCardInfo* _equipmentCard = nullptr;
    std::vector<GemSlot*> _gemSlots;
    engine::SceneObject* _gemActive = nullptr;
    engine::SceneObject* _gemEmpty = nullptr;
    std::vector<engine::Text*> _gemName;
    std::vector<engine::Text*> _gemDesc;
    std::vector<engine::SceneObject*> _gemDescViews;
    std::vector<engine::Color> _limitTextColor{engine::Color{1, 1, 1, 1}, engine::Color{1, 0.33f, 0.33f, 1}};
    engine::Text* _limitPercent = nullptr;
    engine::SceneObject* _statLimitInfo = nullptr;
    engine::Text* _textSocketTitle = nullptr;
    engine::Text* _textSocketDesc = nullptr;
    engine::Text* _equipmentGrade = nullptr;
    // The comparison rows' own nodes (bound, then gathered into _plusStat and _minusStat).
    engine::SceneObject* _plusObj = nullptr;
    engine::Text* _plusChange = nullptr;
    Qorvel::CharacterStat* _plusLine = nullptr;
    engine::SceneObject* _minusObj = nullptr;
    engine::Text* _minusChange = nullptr;
    Qorvel::CharacterStat* _minusLine = nullptr;

protected:
    void Awake() override;

private:
    void DrawStat(const Qorvel::UserEquipment& equipment, bool inSlot);
    void DrawCard(const Qorvel::EquipmentData& row, std::function<void(int)> cardAction);
    void DrawSockets(const Qorvel::UserEquipment& equipment);
    void DrawSocketTexts();

    std::optional<Qorvel::UserEquipment> _equipment;
};

// The ability line of a gem: the option's Target text itself and its ability text.
class FixedTermAbilityDesc : public UIViewController {
public:
    struct FixedTermText {
        engine::SceneObject* _active = nullptr;
        engine::Text* _type = nullptr;
        engine::Text* _abilityDesc = nullptr;
    };

    FixedTermAbilityDesc() = default;
    FixedTermAbilityDesc(const FixedTermAbilityDesc& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<FixedTermAbilityDesc>& b);

    void Setup(const Qorvel::EquipmentOptionData& option);

    FixedTermText _normal;
    engine::SceneObject* _normalActive = nullptr;
    engine::Text* _normalType = nullptr;
    engine::Text* _normalDesc = nullptr;

protected:
    void Awake() override;
};

class GemInfo : public UIViewController {
public:
    GemInfo() = default;
    GemInfo(const GemInfo& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<GemInfo>& b);

    // Name, icon, description and the origin ability of the gem.
    void Setup(const Qorvel::UserItem& item, ItemInfoPopup* parent);

    ItemInfoPopup* _parent = nullptr;
    engine::Text* _name = nullptr;
    engine::Text* _desc = nullptr;
    ItemSlot* _item = nullptr;
    engine::SceneObject* _timeObj = nullptr;
    FixedTermAbilityDesc* _abililty = nullptr;
};

class EtcInfo : public UIViewController {
public:
    EtcInfo() = default;
    EtcInfo(const EtcInfo& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<EtcInfo>& b);

    // Icon, name and description; a random box with a setting row offers its contents list.
    void Setup(const Qorvel::UserItem& item, ItemInfoPopup* parent);
    // Pushes the contents list of the random box shown.
    void OnClickDetailView();

    ItemInfoPopup* _parent = nullptr;
    ItemSlot* _slot = nullptr;
    engine::Text* _name = nullptr;
    engine::Text* _desc = nullptr;
    engine::SceneObject* _detailViewBtn = nullptr;
    std::optional<Qorvel::UserItem> _userItem;

protected:
    void Awake() override;
};

// The contents of a random box: one icon per reward stack.
class EquipmentItemComponentsPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Equipment_ItemComponents_Popup"};

    EquipmentItemComponentsPopup() = default;
    EquipmentItemComponentsPopup(const EquipmentItemComponentsPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<EquipmentItemComponentsPopup>& b);

    void Setup(std::vector<Qorvel::ItemForm> items);
    void OnFilledItem(int index, ScrollItem* item);
    void OnClickClose() { Close(); }

    const std::vector<Qorvel::ItemForm>& Items() const { return _items; }

    InfiniteScroll* _scroll = nullptr;

protected:
    void Awake() override;

private:
    std::vector<Qorvel::ItemForm> _items;
};

// Registers the panels and the contents list with the template readers (idempotent).
void RegisterItemInfoPanelViews();
