/*
 * Shows one snack with a fixed title and hands the opener's action to the shared confirm base,
 * which OnClickOk reaches through Confirm.
 */
#include "game/stations/SnackChangePopup.h"

#include "game/stations/SnackInfo.h"
#include "game/stations/StationPicks.h"
#include "ui/StringHelper.h"

#include "engine/ui/Text.h"

void SnackChangePopup::DescribeBindings(engine::ViewBindings<SnackChangePopup>& b) {
    b.Bind(&SnackChangePopup::_textTitle, "Frame/Title");
    b.Bind(&SnackChangePopup::_snack, "Frame/Snack");
    b.Bind(&SnackChangePopup::_text, "Frame/Desc");
}

void SnackChangePopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickOk", this, &SnackChangePopup::OnClickOk);
    Handlers().Register("OnClickBack", this, &SnackChangePopup::OnClickBack);
}

void SnackChangePopup::Setup(const Qorvel::InstanceBuffData& row, Action onClickOk) {
    // The action is moved into the base, so it must be set here before OK can run it; setting up
    // again supplies a new one.
    SetAction(std::move(onClickOk));
    if (_textTitle) {
        _textTitle->SetText(StringHelper::GetString("인게임팝업_이벤트_요리변경"));
    }
    stationpicks::ShowConfirmSnack(_snack, _text, row);
}
