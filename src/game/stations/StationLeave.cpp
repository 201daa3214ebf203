/*
 * Drives a station's leave button from click to request. Awake hooks the button, BeginShowing arms
 * it, and a click or SendOnce takes the shared _isClickStageClear flag before going on to Send.
 * Only BeginShowing and OnLeaveRefused give the flag back.
 */
#include "game/stations/StationLeave.h"

#include "app/UtilLocks.h"
#include "game/cards/Hud_Battle.h"
#include "game/run/RunSeams.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"

#include "engine/ui/widgets/Button.h"

void StationLeave::DescribeBindings(engine::ViewBindings<StationLeave>& b) {
    b.Bind(&StationLeave::_btnLeave, "BtnLeave");
}

void StationLeave::Register() {
    engine::ViewClasses::Register<StationLeave>("StationLeave", "");
}

void StationLeave::Awake() {
    // A listener id of 0 means none was added yet, so a repeated Awake does not make one click
    // call the handler twice.
    if (_btnLeave && _listener == 0) {
        _listener = _btnLeave->OnClick.AddListener([this] { OnClickStageClear(); });
    }
}

void StationLeave::OnEnable() {
    BeginShowing();
}

void StationLeave::BeginShowing() {
    util::HideLockPopup();
    _isClickStageClear = false;
    if (_btnLeave) {
        _btnLeave->SetInteractable(true);
    }
}

void StationLeave::OnClickStageClear() {
    if (_isClickStageClear) {
        return;
    }
    _isClickStageClear = true;
    if (_btnLeave) {
        _btnLeave->SetInteractable(false);
    }
    if (_beforeSend) {
        // The hook may call back long after the click, so the callback goes through a Ref and
        // sends nothing once that yields null. The flag is already taken here, which makes
        // SendOnce do nothing while the hook is running.
        engine::Ref<StationLeave> self(this);
        _beforeSend([self] {
            if (StationLeave* leave = self.Get()) {
                leave->Send();
            }
        });
        return;
    }
    Send();
}

void StationLeave::SendOnce() {
    if (_isClickStageClear) {
        return;
    }
    _isClickStageClear = true;
    if (_btnLeave) {
        _btnLeave->SetInteractable(false);
    }
    Send();
}

void StationLeave::Send() {
    Hud_Battle* bar = OpenRunTopBar();
    if (bar) {
        bar->SavePlayTime();
    }
    Qorvel::ClearStageOutgame body;
    body.PlayTime = bar ? bar->singleTime : 0;
    if (NetworkManager* network = NetworkManager::Instance()) {
        // Lost on the way, no refusal comes back: the station must still be left later.
        network->Request(Qorvel::Paths::ClearStageOutgame, body,
                         NetworkManager::ShowFailureThen([] { StationLeaveRefused(); }));
    }
}

void StationLeave::OnLeaveRefused() {
    _isClickStageClear = false;
    if (_btnLeave) {
        _btnLeave->SetInteractable(true);
    }
}
