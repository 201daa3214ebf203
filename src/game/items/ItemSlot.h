#pragma once
// The one item and equipment icon (template "ItemSlot"): an item stack, a display item or an equipment kind.
// Every Set operation first resets the icon (InitState), draws what it is given and stores at most one click
// callback; the click callbacks survive the reset, so a recycled icon keeps an earlier one unless the new Set
// call replaces it. Main thread only.

#include "app/ScrollItem.h"
#include "app/UIResourceKey.h"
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
class Text;
} // namespace engine

// The frame colours of one equipment grade.
struct GradeColor {
    engine::Color _boxColor;
    engine::Color _lineColor;
    engine::Color _lineTriangleColor;
};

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
    // An equipment kind at reinforceExp and a transcendence step, with socketCount empty sockets.
    void SetEquipment(const Qorvel::EquipmentData& data, int index, IndexCallback action, int reinforceExp,
                      int transcendenceValue, int socketCount);
    // Covers shown and taps ignored while not highlighted.
    void SetHighlight(bool isOn);
    // Shows stars 0 to n - 1; the others keep their state.
    void SetStars(int transcendenceValue);
    // The icon's button: the equipment callbacks for equipment, the index callback, then the item callback.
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
    // The grey material on, or off, every image of the icon.
    void SetGrayScale(bool isOn);
    // Shows or hides the new mark.
    void SetNewMark(bool isOn);
    // ------------------------------------------------------------------------------------------------------------

    // The grade's colour set index: the grade's number, 6 for Season.
    static int GradeColorIndex(EquipmentGrade grade);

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
    std::vector<engine::SceneObject*> _sockets;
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
    // The greyscale material on (or off) every visible image of the equipment and item parts.
    void ApplyGrayScale(bool isOn);

private:
    void SetGradeFrame(EquipmentGrade grade);
    const Qorvel::CommonItemData* FindItemData(std::int32_t type, const std::string& id) const;

    Define::ITEM_TYPE _type = Define::ITEM_TYPE::ITEM_TYPE_NONE;
    std::optional<Qorvel::UserEquipment> _userEquipment;
    std::optional<Qorvel::UserItem> _userItem;
    std::optional<Qorvel::EquipmentData> _equipmentData;
    std::vector<GradeColor> _colors;
    std::vector<Qorvel::CommonItemData> _itemData;
};

// Registers the icon's view class "ItemSlot" with the template readers (idempotent).
void RegisterItemSlotView();
