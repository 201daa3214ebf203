#include "game/stations/SnackResultAniPopup.h"

void SnackResultAniPopup::Awake() {
    Handlers().Register("OnClick", this, &SnackResultAniPopup::OnClick);
}

void SnackResultAniPopup::Setup(const Qorvel::InstanceBuffData& before, const Qorvel::InstanceBuffData& after,
                                SnackPopupType state, Action onClick) {
    _beforeData = before;
    _afterData = after;
    _state = state;
    _onClick = std::move(onClick);
    _clicked = false;
}

void SnackResultAniPopup::OnClick() {
    if (_clicked) {
        return;
    }
    _clicked = true;
    Action action = std::move(_onClick);
    _onClick = nullptr;
    if (action) {
        action();
    }
    Close();
}
