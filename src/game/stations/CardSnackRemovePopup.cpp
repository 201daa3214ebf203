#include "game/stations/CardSnackRemovePopup.h"

#include "net/NetworkManager.h"
#include "ui/StringHelper.h"

#include "engine/ui/Text.h"

void CardSnackRemovePopup::DescribeBindings(engine::ViewBindings<CardSnackRemovePopup>& b) {
    b.Bind(&CardSnackRemovePopup::_textTitle, "Frame/Title");
}

void CardSnackRemovePopup::Awake() {
    Handlers().Register("OnClickClose", this, &CardSnackRemovePopup::OnClickClose);
}

void CardSnackRemovePopup::Setup_Card(const Qorvel::Skill_UserInfo&, Action removeCallback) {
    _removeType = RemoveType::Card;
    _removeCallback = std::move(removeCallback);
    _closing = false;
    if (_textTitle) {
        _textTitle->SetText(StringHelper::GetString("인게임팝업_카드제거_종료타이틀"));
    }
}

void CardSnackRemovePopup::Setup_Snack(const Qorvel::UserInstanceBuffInfo&, Action removeCallback) {
    _removeType = RemoveType::Snack;
    _removeCallback = std::move(removeCallback);
    _closing = false;
    if (_textTitle) {
        _textTitle->SetText(StringHelper::GetString("인게임팝업_스낵제거_완료타이틀"));
    }
}

void CardSnackRemovePopup::OnClickClose() {
    if (_closing) {
        return;
    }
    _closing = true;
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
