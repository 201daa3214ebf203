/*
 * Fits the icons under a container to a reward list, hides them all and lets a timed routine show
 * them in order. Setup does the whole layout at once and starts the routine last; the routine then
 * walks the same slot list across its waits. That list must therefore not change while a reveal
 * runs, which is why Setup stops the old one first. The close control hands over to the caller's
 * callback when one is stored.
 */
#include "game/lobby/home/CommonRewardPopup.h"

#include "app/UIViewController.h"
#include "game/items/ItemSlot.h"

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "state/records/ItemResult.h"

#include <utility>

// Copies only the bound objects and the timings. The slot list, close callback and reveal handle
// belong to one showing and start empty in the copy.
CommonRewardPopup::CommonRewardPopup(const CommonRewardPopup& other)
    : UIBasePopup(other), _parent(other._parent), _iconTemplate(other._iconTemplate),
      _startDelayTimeSec(other._startDelayTimeSec), _delayItemSec(other._delayItemSec) {}

void CommonRewardPopup::DescribeBindings(engine::ViewBindings<CommonRewardPopup>& b) {
    b.Bind(&CommonRewardPopup::_parent, "Frame/Rewards");
    b.Bind(&CommonRewardPopup::_iconTemplate, "Frame/IconTemplate");
}

void CommonRewardPopup::Awake() {
    Handlers().Register("OnClickClose", this, &CommonRewardPopup::OnClickClose);
}

void CommonRewardPopup::Setup(const Qorvel::ItemResult& result, std::function<void()> closeCallback,
                              const Qorvel::ItemResult* bonusReward) {
    // The other overload writes the merged list back into its argument, so a const result needs a
    // local copy.
    Qorvel::ItemResult copy = result;
    Setup(copy, std::move(closeCallback), bonusReward);
}

void CommonRewardPopup::Setup(Qorvel::ItemResult& result, std::function<void()> closeCallback,
                              const Qorvel::ItemResult* bonusReward) {
    // A reveal still running on the reused popup would show icons this call destroys.
    StopRoutine(_reveal);
    result.RewardList = result.ClassificationUserItem();
    _closeCallback = std::move(closeCallback);

    // Rebuilt from the container at each call, because the pooled popup may still hold icons from
    // its last showing.
    _itemSlots.clear();
    if (_parent) {
        for (ItemSlot* slot : _parent->GetComponentsInChildren<ItemSlot>(false)) {
            _itemSlots.push_back(slot);
        }
    }
    const std::size_t count = result.RewardList.size();
    while (_itemSlots.size() < count) {
        ItemSlot* slot = NewIcon();
        if (!slot) {
            break;
        }
        _itemSlots.push_back(slot);
    }
    // With 5 icons found and 3 stacks the last two go; with 2 found, the loop above has added one
    // instead.
    while (_itemSlots.size() > count) {
        engine::Object::DestroyImmediate(_itemSlots.back()->Owner());
        _itemSlots.pop_back();
    }
    // Bounded by the slots, not by count: when NewIcon fails there are fewer slots than stacks,
    // and the remaining stacks are not shown.
    for (std::size_t i = 0; i < _itemSlots.size(); ++i) {
        _itemSlots[i]->SetItem(result.RewardList[i], true);
        _itemSlots[i]->Owner()->SetActive(false);
    }
    if (bonusReward) {
        for (const Qorvel::ItemForm& stack : bonusReward->RewardList) {
            ItemSlot* slot = NewIcon();
            if (!slot) {
                break;
            }
            slot->SetItem(stack, true);
            if (slot->_bonus) {
                slot->_bonus->SetActive(true);
            }
            slot->Owner()->SetActive(false);
            _itemSlots.push_back(slot);
        }
    }
    _reveal = StartRoutine(CoReveal());
}

// Gives null when a bound object is missing or the copy carries no ItemSlot; Setup then stops
// adding icons.
ItemSlot* CommonRewardPopup::NewIcon() {
    if (!_iconTemplate || !_parent) {
        return nullptr;
    }
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*_iconTemplate, _parent);
    return copy ? copy->GetComponent<ItemSlot>() : nullptr;
}

// With the default timings the first icon appears after 0.2 s and the third after about 0.34 s
// (0.2 + 2 * 0.07).
engine::Routine CommonRewardPopup::CoReveal() {
    co_await engine::WaitSeconds(_startDelayTimeSec);
    for (ItemSlot* slot : _itemSlots) {
        slot->Owner()->SetActive(true);
        if (auto* animation = slot->Owner()->GetComponent<engine::Animation>()) {
            animation->Stop();
            animation->Play(RevealClip);
        }
        co_await engine::WaitSeconds(_delayItemSec);
    }
}

void CommonRewardPopup::OnClickClose() {
    if (_closeCallback) {
        // The callback stays stored, so another click runs it again while the popup is open.
        _closeCallback();
        return;
    }
    Close();
}

void RegisterCommonRewardPopupView() {
    RegisterItemSlotView();
    RegisterViewClass<CommonRewardPopup>("CommonRewardPopup");
}
