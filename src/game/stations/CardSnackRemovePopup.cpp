#include "game/stations/CardSnackRemovePopup.h"

#include "app/Util.h"
#include "game/cards/CardSlot.h"
#include "net/NetworkManager.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"

namespace {

void Show(engine::SceneObject* node, bool on) {
    if (node) {
        node->SetActive(on);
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
    b.Bind(&CardSnackRemovePopup::_goButtonClose, "Frame/Close");
}

void CardSnackRemovePopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickClose", this, &CardSnackRemovePopup::OnClickClose);
}

bool CardSnackRemovePopup::CloseShown() const {
    return _goButtonClose && _goButtonClose->ActiveSelf();
}

void CardSnackRemovePopup::Setup_Card(const Qorvel::Skill_UserInfo& card, Action removeCallback) {
    _removeType = RemoveType::Card;
    _removeCallback = std::move(removeCallback);
    Show(_goCardRemove, false);
    Show(_goSnackRemove, false);
    Show(_goButtonClose, false);
    for (CardSlot* slot : {_cardSlot, _grayCardSlot}) {
        if (slot) {
            slot->Setup(-1, card, nullptr, nullptr, false, nullptr);
        }
    }
    if (_textTitle) {
        _textTitle->SetText(StringHelper::GetString("인게임팝업_카드제거_종료타이틀"));
    }
    StopRoutine("Remove");
    StopRoutine("Close");
    StartRoutine("Remove", Co_CardRemove());
}

engine::Routine CardSnackRemovePopup::Co_CardRemove() {
    co_await util::WaitAnimation(_animation, "Common_Card_Snack_Remove_Popup_in", [] {});
    Show(_goCardRemove, true);
    co_await engine::WaitSeconds(0.1);
    co_await util::WaitAnimation(_animation, "Common_Card_Snack_Remove_Popup_destroy", [] {});
    Show(_goButtonClose, true);
    if (_animation) {
        _animation->Play("Common_Card_Snack_Remove_Popup_destroy_idle");
    }
}

void CardSnackRemovePopup::OnClickClose() {
    if (WillBeHide || !CloseShown()) {
        return;
    }
    StopRoutine("Close");
    StartRoutine("Close", Co_CloseCardRemove());
}

engine::Routine CardSnackRemovePopup::Co_CloseCardRemove() {
    co_await util::WaitAnimation(_animation, "Common_Card_Snack_Remove_Popup_card_out", [] {});
    Action action = std::move(_removeCallback);
    _removeCallback = nullptr;
    if (action) {
        action();
    }
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->isNext = true;
    }
    Close();
}
