#pragma once
// The request lock: a full-screen view on the overlay stack that swallows every touch while a locked server
// request is under way (raised and lowered through util::PushLockPacketPopup / util::HideLockPacketPopup).
// Everything it shows is in its template.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

class CommonPopupLockPacket : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"WaitingLockPacket"};

    CommonPopupLockPacket() = default;
    CommonPopupLockPacket(const CommonPopupLockPacket&) = default;
};
