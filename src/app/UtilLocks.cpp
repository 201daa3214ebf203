/*
 * Raises and lowers the two input locks through the UIManager's overlay stack. The request lock is
 * driven by a counter that Begin, End and Reset change before they call the push or hide function,
 * while the general lock has no counter.
 */
#include "app/UtilLocks.h"

#include "app/UIManager.h"
#include "app/locks/CommonLockPopup.h"
#include "app/locks/CommonPopupLockPacket.h"

#include "engine/Log.h"

#include <fmt/format.h>

namespace util {
namespace {

// With two requests begun, the first end leaves 1 and the lock stays; the second leaves 0 and
// closes it.
int pendingLockPacketRequests = 0;

UIManager* Manager() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Warning("UIManager is NULL: input lock skipped");
    }
    return ui;
}

} // namespace

void PushLockPacketPopup() {
    engine::Log::Info("PushLockPacketPopup");
    UIManager* ui = Manager();
    if (!ui) {
        return;
    }
    if (CommonPopupLockPacket* open = ui->FindOverlay<CommonPopupLockPacket>()) {
        open->Close();
    }
    ui->PushOverlay<CommonPopupLockPacket>();
}

void HideLockPacketPopup() {
    engine::Log::Info("HideLockPacketPopup");
    if (pendingLockPacketRequests > 0) {
        engine::Log::Info(
            fmt::format("HideLockPacketPopup: {} locked request(s) pending, lock kept", pendingLockPacketRequests));
        return;
    }
    UIManager* ui = Manager();
    if (!ui) {
        return;
    }
    if (CommonPopupLockPacket* open = ui->FindOverlay<CommonPopupLockPacket>()) {
        open->Close();
    }
}

void BeginLockPacketRequest() {
    // Counted before the push, so the request is tracked even when no manager exists to show the
    // lock.
    ++pendingLockPacketRequests;
    PushLockPacketPopup();
}

void EndLockPacketRequest() {
    // An end that arrives after a reset must not reach -1: the next begin would then give 0, and a
    // hide would drop the lock during that request.
    if (pendingLockPacketRequests > 0) {
        --pendingLockPacketRequests;
    }
    HideLockPacketPopup();
}

void ResetLockPacketRequests() {
    // Cleared first, because the hide returns early while the count is above 0.
    pendingLockPacketRequests = 0;
    HideLockPacketPopup();
}

int PendingLockPacketRequests() {
    return pendingLockPacketRequests;
}

void PushLockPopup(bool isBlack) {
    UIManager* ui = Manager();
    if (!ui) {
        return;
    }
    if (CommonLockPopup* open = ui->FindOverlay<CommonLockPopup>()) {
        open->Close();
    }
    if (CommonLockPopup* lock = ui->PushOverlay<CommonLockPopup>()) {
        lock->Setup(isBlack);
    }
}

void HideLockPopup() {
    UIManager* ui = Manager();
    if (!ui) {
        return;
    }
    if (CommonLockPopup* open = ui->FindOverlay<CommonLockPopup>()) {
        open->Close();
    }
}

} // namespace util
