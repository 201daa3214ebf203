/*
 * Handles the leave control of the station popups. A click takes the _isClickStageClear flag,
 * saves the run clock through the top bar seam and sends the leave; BeginShowing or OnLeaveRefused
 * arms it again.
 */
#include "game/stations/StationPopup.h"

#include "app/UtilLocks.h"
#include "game/run/RunSeams.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"

#include "engine/ui/widgets/Button.h"

void StationPopup::Awake() {
    Handlers().Register("OnClickStageClear", this, &StationPopup::OnClickStageClear);
}

void StationPopup::BeginShowing() {
    util::HideLockPopup();
    _isClickStageClear = false;
    if (_btnLeave) {
        _btnLeave->SetInteractable(true);
    }
}

void StationPopup::OnClickStageClear() {
    if (_isClickStageClear) {
        return;
    }
    _isClickStageClear = true;
    if (_btnLeave) {
        _btnLeave->SetInteractable(false);
    }
    RunTopBarSeam& bar = RunSeams::Current().TopBar;
    // Seam entries may be unset, so each is tested before its call. The clock is saved before it
    // is read, and PlayTime is 0 when the bar is closed.
    const bool barOpen = bar.IsOpen && bar.IsOpen();
    if (barOpen && bar.SavePlayTime) {
        bar.SavePlayTime();
    }
    Qorvel::ClearStageOutgame body;
    body.PlayTime = barOpen && bar.SingleTime ? bar.SingleTime() : 0;
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::ClearStageOutgame, body);
    }
}

void StationPopup::OnLeaveRefused() {
    _isClickStageClear = false;
    if (_btnLeave) {
        _btnLeave->SetInteractable(true);
    }
}
