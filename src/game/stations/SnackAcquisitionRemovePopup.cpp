#include "game/stations/SnackAcquisitionRemovePopup.h"

void SnackAcquisitionRemovePopup::Awake() {
    Handlers().Register("OnClickOk", this, &SnackAcquisitionRemovePopup::OnClickOk);
    Handlers().Register("OnClickBack", this, &SnackAcquisitionRemovePopup::OnClickBack);
}

void SnackAcquisitionRemovePopup::Setup(SnackPopupType, const Qorvel::UserInstanceBuffInfo&, Action cbClick) {
    _cbClick = std::move(cbClick);
}

void SnackAcquisitionRemovePopup::OnClickOk() {
    if (_cbClick) {
        _cbClick();
    }
}
