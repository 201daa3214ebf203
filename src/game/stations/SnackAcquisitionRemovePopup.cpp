/*
 * Fills one confirmation for gaining, removing, upgrading or changing a snack and guards its OK
 * against repeated taps. Setup must come first: it stores the snack and the action, clears the
 * click mark and picks the texts. OnClickOk then runs the action, and closing is left to the code
 * that handles the outcome.
 */
#include "game/stations/SnackAcquisitionRemovePopup.h"

#include "game/stations/SnackInfo.h"
#include "game/stations/StationPicks.h"
#include "ui/StringHelper.h"

#include "engine/ui/Text.h"

void SnackAcquisitionRemovePopup::DescribeBindings(engine::ViewBindings<SnackAcquisitionRemovePopup>& b) {
    b.Bind(&SnackAcquisitionRemovePopup::_snackInfo, "Frame/Snack");
    b.Bind(&SnackAcquisitionRemovePopup::_titleText, "Frame/Title");
    b.Bind(&SnackAcquisitionRemovePopup::_buttonText, "Frame/BtnOk/Label");
    b.Bind(&SnackAcquisitionRemovePopup::_descText, "Frame/Desc");
}

void SnackAcquisitionRemovePopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickOk", this, &SnackAcquisitionRemovePopup::OnClickOk);
    Handlers().Register("OnClickBack", this, &SnackAcquisitionRemovePopup::OnClickBack);
}

void SnackAcquisitionRemovePopup::Setup(SnackPopupType popupType, const Qorvel::UserInstanceBuffInfo& snack,
                                        Action cbClick) {
    _snackData = snack;
    _cbClick = std::move(cbClick);
    // Opens OK again for a popup that is set up a second time.
    _isClick = false;
    const Qorvel::InstanceBuffData* found = stationpicks::SnackRow(snack.InstanceBuffId.value_or(""));
    // An unknown snack id falls back to a default row, so the view and the name lookups below
    // still get a row; the description is then left empty.
    const Qorvel::InstanceBuffData row = found ? *found : Qorvel::InstanceBuffData{};
    if (_snackInfo) {
        _snackInfo->SetUp(-1, row, nullptr, false, true);
    }
    if (_descText) {
        _descText->SetText(found ? StringHelper::GetInstanceBuffDesc(row) : std::string());
    }
    auto dress = [this](const std::string& title, const std::string& caption) {
        if (_titleText) {
            _titleText->SetText(title);
        }
        if (_buttonText) {
            _buttonText->SetText(caption);
        }
    };
    switch (popupType) {
    case SnackPopupType::EventGainCook:
        dress(StringHelper::GetString("인게임팝업_이벤트_요리획득"), "획득");
        break;
    case SnackPopupType::EventRemoveCook:
    case SnackPopupType::RemoveCook:
        dress(StringHelper::GetString("인게임팝업_이벤트_요리제거"), "제거");
        break;
    case SnackPopupType::EventUpgradeCook:
        dress(StringHelper::GetInstanceBuffName(row) + "을 강화하시겠습니까?", "강화");
        break;
    case SnackPopupType::EventChangeCook:
        dress(StringHelper::GetInstanceBuffName(row) + "을 변경하시겠습니까?", "변경");
        break;
    // Other uses keep whatever title and caption the texts already hold.
    default:
        break;
    }
}

void SnackAcquisitionRemovePopup::OnClickOk() {
    // The rest-place removal is sent unlocked: a second tap before its reply would remove and charge again.
    if (_isClick || WillBeHide) {
        return;
    }
    // Marked before the action runs, so a tap arriving from inside it is dropped too.
    _isClick = true;
    if (_cbClick) {
        _cbClick();
    }
}
