#pragma once
// The one item and equipment icon (template "ItemSlot"): an owned or display piece, an equipment kind, an owned or
// display item, an item stack. Every Set operation first resets the icon (InitState), draws what it is given and
// stores at most one click callback; the click callbacks and the in-use mark survive the reset, so a recycled icon
// keeps an earlier callback unless the new Set call replaces it. The icon holds copies of what it shows, never
// pointers into the player state. Main thread only.

#include "app/ScrollItem.h"
#include "app/UIResourceKey.h"
#include "app/UIViewController.h"
#include "data/ItemForm.h"
#include "data/rows/CommonItemData.h"
#include "data/rows/EquipmentData.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserItem.h"

#include "engine/Math.h"
#include "engine/assets/ViewBinding.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Slider;
class Text;
} // namespace engine

// The frame colours of one equipment grade.
struct GradeColor {
    engine::Color _boxColor;
    engine::Color _lineColor;
    engine::Color _lineTriangleColor;
};

// One gem socket: the open frame, the mounted part with its gem image, and (on the detail panels) the description
// bubble. Its button calls OnClickBtn with the socket index the template gives.
class GemSlot : public UIViewController {
public:
    GemSlot() = default;
    GemSlot(const GemSlot&) = default;
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<GemSlot>& b);

    // Calls _onClickBtn with index; nothing without it.
    void OnClickBtn(int index);
    // Both parts hidden, the gem image without material.
    void Clear();

    engine::SceneObject* _empty = nullptr;
    engine::SceneObject* _active = nullptr;
    engine::Image* _gemImg = nullptr;
    engine::SceneObject* _gemDescView = nullptr; // set by the panels that have a bubble
    std::function<void(int)> _onClickBtn;

protected:
    void Awake() override;
};

class ItemInfoPopup;
enum class ItemInfoState;

class ItemSlot : public ScrollItem {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"ItemSlot"};

    using EquipmentCallback = std::function<void(const Qorvel::UserEquipment&, int)>;
    using ItemCallback = std::function<void(const Qorvel::UserItem&)>;
    using IndexCallback = std::function<void(int)>;

    ItemSlot();
    ItemSlot(const ItemSlot&) = default;
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeBindings(engine::ViewBindings<ItemSlot>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        ScrollItem::ReadViewFields(view, fields);
        fields.Read("iconAtlas", view._iconAtlas);
        fields.Read("equipmentAtlas", view._equipmentAtlas);
    }

    // The reset: every mark, part and reward decoration back to its default; the shown item, equipment and
    // kind forgotten, the index -1; the click callbacks are kept.
    void InitState();
    // An owned or display item; a gem never shows an amount. maxCount other than 0 shows "min ~ max".
    void SetItem(const Qorvel::UserItem& item, ItemCallback action, bool countView, std::int64_t minCount,
                 std::int64_t maxCount);
    // An item stack: equipment as its kind at the stack's reinforce and transcendence values (kept as a display
    // piece), anything else as a display item with its amount when countView.
    void SetItem(const Qorvel::ItemForm& item, bool countView);
    // A stack of a drop or reward list: as SetItem with the amount shown; an item (not equipment) hides the reward
    // box and its number.
    void SetItem_DropItem(const Qorvel::ItemForm& item);
    // An equipment kind at reinforceExp and a transcendence step, with socketCount empty sockets (three at most).
    void SetEquipment(const Qorvel::EquipmentData& data, int index, IndexCallback action, int reinforceExp,
                      int transcendenceValue, int socketCount);
    // An owned (or display) piece: level, stars, frame, max mark, the mounted gems of its opened sockets (three at
    // most; a spent gem grey) and, with isExpSlider, the reinforce progress. isInit skips the reset.
    void SetEquipment(const Qorvel::UserEquipment& equipment, bool isInit, EquipmentCallback action, bool isExpSlider);
    // The inventory form: the piece with its in-use, select, new, reinforce and transcendence marks.
    void SetEquipment_Inventory(const Qorvel::UserEquipment& equipment, bool isUse, bool isSelect, bool isNew,
                                bool isReinforce, bool isTranscendence, EquipmentCallback action, bool showExpBar);
    // The piece as a material: picture and frame only, covered, taps ignored.
    void SetEquipmentMaterial(const Qorvel::UserEquipment& equipment);
    // An empty slot reporting taps by index.
    void SetEmpty(int index, IndexCallback action);
    // The lock mark alone.
    void SetLock();
    // The item part alone.
    void SetDish();
    // Covers shown and taps ignored while not highlighted.
    void SetHighlight(bool isOn);
    // Shows stars 0 to n - 1; the others keep their state.
    void SetStars(int transcendenceValue);
    // The icon's button: the equipment callbacks for equipment, the index callback, the item callback, and
    // otherwise the information popup on what the icon shows (a display gem with its active time as durability).
    void OnClickItem();
    // The cover's button: the cover callback when set.
    void OnClickEquipmentCover();

    // ---- forms of the missions and the battle pass ----------------------------------------------------------
    // SetItem_DropItem, the amount hidden unless countView, and a tap that runs action with the icon's index,
    // for equipment and items alike; the other click callbacks are dropped.
    void SetItem_EquipmentAction(const Qorvel::ItemForm& item, IndexCallback action, bool countView);
    // SetItem_DropItem, the amount hidden unless countView, and a tap on an item (not equipment) that runs action
    // with the drawn item; the other click callbacks are dropped.
    void SetItem_ItemAction(const Qorvel::ItemForm& item, ItemCallback action, bool countView);
    // The grey material on, or off, every visible image of the equipment and item parts; hidden parts keep theirs.
    void SetGrayScale(bool isOn);
    // Shows or hides the new mark.
    void SetNewMark(bool isOn);
    // ------------------------------------------------------------------------------------------------------------

    // The grade's colour set index: the grade's number, 6 for Season.
    static int GradeColorIndex(EquipmentGrade grade);
    // Common-item rows copied into icons' caches so far (each icon copies the table once, on its first fill).
    static std::int64_t CommonItemRowsCopied();

    // The owners' side.
    int _index = -1;
    bool _clickLock = false;
    IndexCallback _cbEquipment;
    ItemCallback _cbItemClick;
    std::function<void()> _cbCoverClick;
    EquipmentCallback _cbEquipmentClick;
    engine::SceneObject* _newMark = nullptr;
    std::string _equipmentAtlas;

    // Shown state, for the owners and tests.
    Define::ITEM_TYPE Type() const { return _type; }
    const std::optional<Qorvel::UserItem>& ShownItem() const { return _userItem; }
    const std::optional<Qorvel::UserEquipment>& ShownEquipment() const { return _userEquipment; }
    const std::optional<Qorvel::EquipmentData>& ShownEquipmentKind() const { return _equipmentData; }

    GradeColor _normal, _advanced, _rare, _hero, _legend, _ultimate, _season;
    std::string _iconAtlas;
    engine::SceneObject* _equipment = nullptr;
    std::vector<engine::SceneObject*> _transcendenceStars;
    engine::Image* _equipmentImage = nullptr;
    engine::Text* _enchant = nullptr;
    engine::Text* _transcendenceCount = nullptr;
    engine::Image* _box = nullptr;
    engine::Image* _boxLine = nullptr;
    engine::Image* _lineTriangle = nullptr;
    std::vector<engine::SceneObject*> _highlightCovers;
    engine::SceneObject* _maxCheck = nullptr;
    // The sockets, the in-use mark and the exp bar of the "ItemSlot" template (found when the icon first draws).
    std::vector<GemSlot*> _gemSlots;
    engine::SceneObject* _use = nullptr;
    engine::Slider* _expbar = nullptr;
    engine::SceneObject* _item = nullptr;
    engine::Image* _itemIcon = nullptr;
    engine::Text* _count = nullptr;
    engine::SceneObject* _empty = nullptr;
    engine::SceneObject* _lock = nullptr;
    engine::SceneObject* _select = nullptr;
    engine::SceneObject* _reinforceMark = nullptr;
    engine::SceneObject* _transcendenceMark = nullptr;
    engine::SceneObject* _goItemRewardBox = nullptr;
    engine::SceneObject* _goItemRewardTextNum = nullptr;
    engine::SceneObject* _bonus = nullptr;

    // ---- the reward-preview form of the chapter start popup (ItemSlotViewForm.cpp) ---------------------------
    // A reward-preview line: equipment as its kind at base level; anything else as a display item whose count
    // reads "min ~ max" when the line has a maximum, else its amount (shown when countView).
    void SetItem(const Qorvel::ViewForm& item, bool countView);
    // ------------------------------------------------------------------------------------------------------------

protected:
    void Awake() override;

private:
    void SetGradeFrame(EquipmentGrade grade);
    void DrawExpBar(const Qorvel::UserEquipment& equipment, int level);
    void DrawMountedGems(const Qorvel::UserEquipment& equipment);
    void FindOptionalParts();
    const Qorvel::CommonItemData* FindItemData(std::int32_t type, const std::string& id) const;

    Define::ITEM_TYPE _type = Define::ITEM_TYPE::ITEM_TYPE_NONE;
    std::optional<Qorvel::UserEquipment> _userEquipment;
    std::optional<Qorvel::UserItem> _userItem;
    std::optional<Qorvel::EquipmentData> _equipmentData;
    bool _partsFound = false;
    std::vector<GradeColor> _colors;
    std::vector<Qorvel::CommonItemData> _itemData;
};

// Opens the information popup on a piece or an item from an icon: reuses the open one; opens none while the
// equipment book's view popup is open. Null when nothing opened.
ItemInfoPopup* OpenItemInfoFromIcon(std::optional<Qorvel::UserEquipment> equipment,
                                    std::optional<Qorvel::UserItem> item, ItemInfoState state);

// Registers the icon's view classes "ItemSlot" and "GemSlot" with the template readers (idempotent).
void RegisterItemSlotView();
