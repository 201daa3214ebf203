#include "game/items/ItemSlot.h"

#include "state/rules/EquipmentRules.h"

void ItemSlot::SetItem(const Qorvel::ViewForm& item, bool countView) {
    if (item.itemType == Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT) {
        Qorvel::ItemForm piece;
        piece.itemType = item.itemType;
        piece.itemId = item.itemId;
        piece.itemValue = item.itemValue;
        SetItem(piece, countView);
        return;
    }
    // A preview with a maximum shows its range; the fixed amount stands in the item itself.
    SetItem(util::SetUserItemInfo(-1, item.itemType, item.itemId, item.itemValue), nullptr, countView, item.itemMin,
            item.itemMax);
}
