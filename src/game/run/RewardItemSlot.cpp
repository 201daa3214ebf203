/*
 * Shows an item's icon from the slot's atlas and keeps a copy of the item, so that a later click
 * can pass it to the callback.
 */
#include "game/run/RewardItemSlot.h"

#include "engine/ui/Image.h"

void RewardItemSlot::DescribeBindings(engine::ViewBindings<RewardItemSlot>& b) {
    b.Bind(&RewardItemSlot::_itemImage, "Icon");
}

void RewardItemSlot::Awake() {
    ScrollItem::Awake();
    Handlers().Register("OnClickItem", this, &RewardItemSlot::OnClickItem);
}

void RewardItemSlot::Setup(const Qorvel::UserItem& item, ItemCallback callback) {
    _item = item;
    _callback = std::move(callback);
    // The item and callback are kept even without an image, so the click still works.
    if (_itemImage) {
        _itemImage->SetSprite(spriteAtlas, item.ItemId);
    }
}

void RewardItemSlot::Setup(const std::string&, ItemCallback) {}

void RewardItemSlot::OnClickItem() {
    if (_item && _callback) {
        _callback(*_item);
    }
}
