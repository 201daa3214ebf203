#pragma once
// A small item icon slot of a reward list (a template may hold one; no screen of the run creates it): the item's
// sprite from the slot's atlas and a click that hands the kept item to the callback. Main thread only.

#include "app/ScrollItem.h"
#include "state/records/UserItem.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Image;
} // namespace engine

class RewardItemSlot : public ScrollItem {
public:
    using ItemCallback = std::function<void(const Qorvel::UserItem&)>;

    RewardItemSlot() = default;
    RewardItemSlot(const RewardItemSlot& other) : ScrollItem(other), spriteAtlas(other.spriteAtlas) {}
    static void DescribeBindings(engine::ViewBindings<RewardItemSlot>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        ScrollItem::ReadViewFields(view, fields);
        fields.Read("spriteAtlas", view.spriteAtlas);
    }

    void Setup(const Qorvel::UserItem& item, ItemCallback callback);
    // The text form shows nothing.
    void Setup(const std::string& rewardStr, ItemCallback callback);
    // The kept item to the callback; nothing without one.
    void OnClickItem();

    const std::optional<Qorvel::UserItem>& Item() const { return _item; }

    engine::Image* _itemImage = nullptr;
    std::string spriteAtlas;

protected:
    void Awake() override;

private:
    std::optional<Qorvel::UserItem> _item;
    ItemCallback _callback;
};
