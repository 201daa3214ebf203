/*
 * Plays the removal of one card or one snack as a chain of routines, then hands control back to
 * the opener. A Setup call resets what the previous showing left, stores the opener's action and
 * starts the "Remove" routine; a click on the close button starts "Close", which runs that action.
 * The card path borrows a pooled view, and _flying is its single owner: whoever ends the flight
 * goes through ReleaseFlyingCard. The fixed routine names matter, since stopping works by name.
 */
#include "game/stations/CardSnackRemovePopup.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "game/cards/CardSlot.h"
#include "game/cards/Hud_Battle.h"
#include "game/cards/SkillCardInfo.h"
#include "game/stations/SnackView.h"
#include "game/stations/StationPicks.h"
#include "net/NetworkManager.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// A missing node or transform gives the default vector instead of failing.
engine::Vector3 WorldPosition(const engine::SceneObject* node) {
    const engine::Transform* transform = node ? node->GetComponent<engine::Transform>() : nullptr;
    return transform ? transform->Position() : engine::Vector3{};
}

// Turns the transform from its angle to `degrees` around z over `seconds`, one step a frame.
engine::Routine Turn(engine::Transform* transform, float degrees, float seconds) {
    const float from = transform->LocalEulerAngles().z;
    for (float t = 0; t < seconds;) {
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
        // Clamped so that a long last frame cannot overshoot. From 0 to 90 degrees in 0.1 s: after
        // 0.05 s the angle is 45, and at 0.12 s the rate is held at 1, giving exactly 90.
        const float rate = std::min(1.0f, t / seconds);
        transform->SetLocalEulerAngles({0, 0, from + (degrees - from) * rate});
    }
}

} // namespace

void CardSnackRemovePopup::DescribeBindings(engine::ViewBindings<CardSnackRemovePopup>& b) {
    b.Bind(&CardSnackRemovePopup::_animation, "");
    b.Bind(&CardSnackRemovePopup::_textTitle, "Frame/Title");
    b.Bind(&CardSnackRemovePopup::_goCardRemove, "Frame/CardRemove");
    b.Bind(&CardSnackRemovePopup::_cardSlot, "Frame/Card");
    b.Bind(&CardSnackRemovePopup::_grayCardSlot, "Frame/GrayCard");
    b.Bind(&CardSnackRemovePopup::_goSnackRemove, "Frame/SnackRemove");
    b.Bind(&CardSnackRemovePopup::_snack, "Frame/Snack");
    b.Bind(&CardSnackRemovePopup::_goButtonClose, "Frame/Close");
    b.Bind(&CardSnackRemovePopup::_cardMovePivot, "Frame/MovePivot");
}

void CardSnackRemovePopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickClose", this, &CardSnackRemovePopup::OnClickClose);
}

void CardSnackRemovePopup::OnPop() {
    UIBasePopup::OnPop();
    ReleaseFlyingCard();
}

void CardSnackRemovePopup::OnClear() {
    UIBasePopup::OnClear();
    ReleaseFlyingCard();
}

bool CardSnackRemovePopup::CloseShown() const {
    return _goButtonClose && _goButtonClose->ActiveSelf();
}

// Clears both sequences of an earlier showing and returns its card before the new one starts;
// otherwise two routines would drive the same animation and slots.
void CardSnackRemovePopup::Restart(const char* routine, engine::Routine body) {
    StopRoutine("Remove");
    StopRoutine("Close");
    ReleaseFlyingCard();
    StartRoutine(routine, std::move(body));
}

void CardSnackRemovePopup::Setup_Card(const Qorvel::Skill_UserInfo& card, Action removeCallback) {
    _removeType = RemoveType::Card;
    // Replaces an action left from an earlier showing without running it.
    _removeCallback = std::move(removeCallback);
    util::Show(_goCardRemove, false);
    util::Show(_goSnackRemove, false);
    // A pooled popup keeps the button of its last showing; an early close would run the action mid-flight.
    util::Show(_goButtonClose, false);
    util::Show(_snack ? _snack->Owner() : nullptr, false);
    for (CardSlot* slot : {_cardSlot, _grayCardSlot}) {
        if (slot) {
            util::Show(slot->Owner(), true);
            // Both slots show the same card, the plain one and its gray counterpart.
            stationpicks::SetupCardSlot(*slot, -1, card, nullptr, nullptr, false, nullptr);
        }
    }
    if (_textTitle) {
        _textTitle->SetText(StringHelper::GetString("인게임팝업_카드제거_종료타이틀"));
    }
    Restart("Remove", Co_CardRemove(card));
}

void CardSnackRemovePopup::Setup_Snack(const Qorvel::UserInstanceBuffInfo& snack, Action removeCallback) {
    _removeType = RemoveType::Snack;
    _removeCallback = std::move(removeCallback);
    util::Show(_goCardRemove, false);
    util::Show(_goSnackRemove, false);
    util::Show(_goButtonClose, false);
    // The popup is reused for both kinds, so the parts of the other kind are hidden explicitly.
    for (CardSlot* slot : {_cardSlot, _grayCardSlot}) {
        util::Show(slot ? slot->Owner() : nullptr, false);
    }
    if (_snack) {
        util::Show(_snack->Owner(), true);
        _snack->Setup(snack, _instaceBuffAtlas);
    }
    if (_textTitle) {
        _textTitle->SetText(StringHelper::GetString("인게임팝업_스낵제거_완료타이틀"));
    }
    Restart("Remove", Co_SnackRemove());
}

// Takes the card by value: the routine runs on over many frames, after the caller's reference may
// have ended. If the flight is skipped or cut short, the destroy clip still follows and the close
// button still appears.
engine::Routine CardSnackRemovePopup::Co_CardRemove(Qorvel::Skill_UserInfo card) {
    co_await util::WaitAnimation(_animation, "Common_Card_Snack_Remove_Popup_in", [] {});
    co_await CoCardMove(card);
    co_await util::WaitAnimation(_animation, "Common_Card_Snack_Remove_Popup_destroy", [] {});
    util::Show(_goButtonClose, true);
    if (_animation) {
        _animation->Play("Common_Card_Snack_Remove_Popup_destroy_idle");
    }
}

engine::Routine CardSnackRemovePopup::CoCardMove(Qorvel::Skill_UserInfo card) {
    UIManager* ui = UIManager::Instance();
    Hud_Battle* bar = ui ? ui->FindHud<Hud_Battle>() : nullptr;
    SceneObjectPoolContainer* pools = GlobalPoolManager::Get();
    const Qorvel::SkillData* row = util::GetSkill(card.SkillId.value_or(""));
    // Without the deck icon or the pool there is nowhere to fly from, so the flight is skipped.
    if (!bar || !bar->_goDeck || !pools) {
        co_return;
    }
    ReleaseFlyingCard();
    _flying = pools->Acquire(FlightPool, bar->_goDeck);
    SkillCardInfo* view = _flying ? _flying->GetComponent<SkillCardInfo>() : nullptr;
    engine::Transform* transform = _flying ? _flying->GetComponent<engine::Transform>() : nullptr;
    if (!view || !transform) {
        ReleaseFlyingCard();
        co_return;
    }
    const engine::Vector3 from = WorldPosition(bar->_goDeck);
    const engine::Vector3 to = WorldPosition(_cardSlot ? _cardSlot->Owner() : Owner());
    // Without a pivot node the control point is halfway: from (0, 0) to (4, 2) it is (2, 1).
    const engine::Vector3 pivot = _cardMovePivot ? WorldPosition(_cardMovePivot) : (from + to) * 0.5f;
    transform->SetPosition(from);
    transform->SetLocalScale({StartScale, StartScale, StartScale});
    transform->SetLocalEulerAngles({});
    if (row) {
        view->SetInfo(card.InstanceId, *row, card, util::GetDetailSkill(row->Id, stationpicks::GradeOf(row->Id)), true);
    }
    _flying->SetActive(true);
    if (engine::SceneObject* trail = _flying->Find("Root/Card/trail")) {
        trail->SetActive(false);
    }
    // The turn toward the slot and the flight along the curve, growing, in the same time.
    engine::Ref<engine::SceneObject> flying = _flying;
    // The turn runs as its own named routine, so ReleaseFlyingCard can stop it separately from the
    // flight.
    StartRoutine("CardTurn", Turn(transform, CardSlot::Angle(from, to), TurnSec));
    for (float t = 0; t < _cardMoveSec;) {
        co_await engine::NextFrame();
        // The card may have been released or replaced during the frame wait. The raw transform
        // pointer must not be used then, so this check comes first after the wait.
        if (!flying || flying.Get() != _flying.Get()) {
            co_return;
        }
        t += engine::Time::DeltaTime();
        const float rate = std::min(1.0f, t / _cardMoveSec);
        transform->SetPosition(CardSlot::Bezier(from, pivot, to, rate));
        // Halfway through, the scale is 0.1 + 0.45 * 0.5 = 0.325. A move time of zero skips the
        // loop, so the division above is not reached.
        const float scale = StartScale + (EndScale - StartScale) * rate;
        transform->SetLocalScale({scale, scale, scale});
    }
    // On arrival: a last turn, then the removal effect.
    StopRoutine("CardTurn");
    StartRoutine("CardTurn", Turn(transform, CardSlot::Angle(engine::Vector3{}, transform->Position()), TurnSec));
    // Gives the last turn its full time. With the default 0.6 s flight the card is back in the
    // pool after about 0.8 s.
    co_await engine::WaitSeconds(TurnSec);
    util::Show(_goCardRemove, true);
    co_await engine::WaitSeconds(0.1);
    StopRoutine("CardTurn");
    ReleaseFlyingCard();
}

engine::Routine CardSnackRemovePopup::Co_SnackRemove() {
    co_await util::WaitAnimation(_animation, "Common_Card_Snack_Remove_Popup_in", [] {});
    util::Show(_goSnackRemove, true);
    util::Show(_goButtonClose, true);
    co_await util::WaitAnimation(_animation, "Common_Card_Snack_Remove_Popup_destroy", [] {});
    if (_animation) {
        _animation->Play("Common_Card_Snack_Remove_Popup_destroy_idle");
    }
}

void CardSnackRemovePopup::ReleaseFlyingCard() {
    // The turn holds a raw pointer to the card's transform, so it stops before the card goes back
    // to the pool. Calling this with no card in flight does nothing more.
    StopRoutine("CardTurn");
    if (engine::SceneObject* flying = _flying.Get()) {
        if (SceneObjectPoolContainer* pools = GlobalPoolManager::Get()) {
            pools->Release(engine::Ref<engine::SceneObject>(flying));
        }
    }
    // Clearing the reference also tells a flight loop still waiting for its frame to end.
    _flying = engine::Ref<engine::SceneObject>{};
}

void CardSnackRemovePopup::OnClickClose() {
    // Clicks count only while the button is shown and the popup is not already hiding.
    if (WillBeHide || !CloseShown()) {
        return;
    }
    StopRoutine("Close");
    StartRoutine("Close", Co_Close(_removeType == RemoveType::Card ? "Common_Card_Snack_Remove_Popup_card_out"
                                                                    : "Common_Card_Snack_Remove_Popup_snack_out"));
}

engine::Routine CardSnackRemovePopup::Co_Close(const char* clip) {
    co_await util::WaitAnimation(_animation, clip, [] {});
    // Taken out and cleared before the call, so it runs at most once, and an action that sets this
    // popup up again keeps its new callback.
    Action action = std::move(_removeCallback);
    _removeCallback = nullptr;
    if (action) {
        action();
    }
    if (NetworkManager* network = NetworkManager::Instance()) {
        // Set after the opener's action has run, and also when there was none, so the sequencer
        // goes on in both cases.
        network->isNext = true;
    }
    Close();
}
