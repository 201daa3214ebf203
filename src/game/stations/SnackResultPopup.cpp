#include "game/stations/SnackResultPopup.h"

#include "ui/StringHelper.h"

#include "engine/ui/Text.h"

void SnackResultPopup::DescribeBindings(engine::ViewBindings<SnackResultPopup>& b) {
    b.Bind(&SnackResultPopup::_titleText, "Frame/Title");
    b.Bind(&SnackResultPopup::_descText, "Frame/Desc");
}

void SnackResultPopup::Awake() {
    Handlers().Register("OnClickOk", this, &SnackResultPopup::OnClickOk);
    Handlers().Register("OnClickBack", this, &SnackResultPopup::OnClickBack);
}

void SnackResultPopup::Setup(SnackPopupType, const Qorvel::InstanceBuffData& buffInfo, Action cbClickOk, bool, bool) {
    _cbClickOk = std::move(cbClickOk);
    _buffInfo = buffInfo;
    isOKClick = false;
    if (_titleText) {
        _titleText->SetText(StringHelper::GetString("Snack_Popup_get"));
    }
    if (_descText) {
        _descText->SetText(buffInfo.Desc.empty() ? std::string() : StringHelper::GetString(buffInfo.Desc));
    }
}

void SnackResultPopup::OnClickOk() {
    if (isOKClick) {
        return;
    }
    isOKClick = true;
    Action action = std::move(_cbClickOk);
    _cbClickOk = nullptr;
    if (action) {
        action();
    }
    Close();
}
