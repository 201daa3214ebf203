#pragma once
// The popup that shows what the player has just received (template "Common_RewardCompleted_Popup"): one item
// icon per merged reward stack, then one per bonus stack with the bonus mark, revealed one after another with
// the clip "common_scale_item_in". Icons stay under their container and are reused by the next Setup of the
// pooled popup; only the difference to the needed count is created or destroyed. Applying the rewards to the
// player state is the caller's business. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <functional>
#include <vector>

namespace Qorvel {
struct ItemResult;
} // namespace Qorvel

namespace engine {
class SceneObject;
} // namespace engine

class ItemSlot;

class CommonRewardPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_RewardCompleted_Popup"};
    static constexpr const char* RevealClip = "common_scale_item_in";

    CommonRewardPopup() = default;
    CommonRewardPopup(const CommonRewardPopup& other);
    static void DescribeBindings(engine::ViewBindings<CommonRewardPopup>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePopup::ReadViewFields(view, fields);
        fields.Read("startDelayTimeSec", view._startDelayTimeSec);
        fields.Read("delayItemSec", view._delayItemSec);
    }

    // Shows result's rewards, merged in place (the caller's list holds the merged stacks afterwards), then the
    // bonus stacks unmerged. With closeCallback the close button only calls it.
    void Setup(Qorvel::ItemResult& result, std::function<void()> closeCallback = {},
               const Qorvel::ItemResult* bonusReward = nullptr);
    // As above, for a result the caller does not keep: a merged copy is shown.
    void Setup(const Qorvel::ItemResult& result, std::function<void()> closeCallback = {},
               const Qorvel::ItemResult* bonusReward = nullptr);

    // The close control: the close callback when there is one, else closes the popup.
    void OnClickClose();

    const std::vector<ItemSlot*>& ItemSlots() const { return _itemSlots; }

    std::vector<ItemSlot*> _itemSlots;
    engine::SceneObject* _parent = nullptr;
    engine::SceneObject* _iconTemplate = nullptr;
    float _startDelayTimeSec = 0.2f;
    float _delayItemSec = 0.07f;
    std::function<void()> _closeCallback;

protected:
    void Awake() override;

private:
    ItemSlot* NewIcon();
    engine::Routine CoReveal();

    engine::RoutineHandle _reveal;
};

// Registers "CommonRewardPopup" and the icon's view class with the template readers (idempotent).
void RegisterCommonRewardPopupView();
