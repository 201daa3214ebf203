#pragma once
// The two input locks, raised and lowered on the overlay stack. Each lock is one view: a push first closes the
// open one and shows a new one; a hide closes the open one. Hiding a lock that is not shown does nothing, and a
// lock whose template was not preloaded is not shown (the screen stays usable). Main thread only.
//
// The request lock also keeps a count of the locked requests in flight: while it is above 0, hiding the request
// lock leaves it up, so that the end of one of two pending requests does not let input through while the other
// is still under way.

namespace util {

// Logs "PushLockPacketPopup", closes the open request lock, pushes a new one.
void PushLockPacketPopup();
// Logs "HideLockPacketPopup"; closes the open request lock unless a locked request is still pending.
void HideLockPacketPopup();

// The request queue's side of the request lock: a locked request was sent (count + 1, PushLockPacketPopup), has
// ended, handled, unhandled or failed (count - 1, never below 0, then HideLockPacketPopup), or every waiting
// request was dropped (count 0, then HideLockPacketPopup).
void BeginLockPacketRequest();
void EndLockPacketRequest();
void ResetLockPacketRequests();
// Locked requests in flight.
int PendingLockPacketRequests();

// Closes the open general lock and pushes a new one, black (alpha 1) or transparent.
void PushLockPopup(bool isBlack);
// Closes the open general lock.
void HideLockPopup();

} // namespace util
