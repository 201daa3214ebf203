#include "game/stations/SnackListPopup.h"

void SnackListPopup::Awake() {
    Handlers().Register("OnClickBack", this, &SnackListPopup::OnClickBack);
}

void SnackListPopup::Setup(SnackPopupType popupType, const std::vector<Qorvel::UserInstanceBuffInfo>& snacks,
                           int pickCount, int price) {
    _popupType = popupType;
    _instanceBuffList = snacks;
    _pickCount = pickCount;
    _price = price;
}
