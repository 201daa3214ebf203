#pragma once
// The currency snapshot a result bundle carries.

#include "engine/record/DateTime.h"
#include "engine/record/RecordInfo.h"
#include "state/records/DeviceClock.h"

#include <cstdint>

namespace Qorvel {

struct UserCurrency {
    std::int64_t Gold = 0;
    std::int64_t Cash = 0; // free cash
    std::int64_t PaidCash = 0;
    std::int64_t Stamina = 0; // at StaminaLastChargeTime
    engine::DateTime StaminaLastChargeTime = DeviceUtcNow();
};
QORVEL_RECORD_DECLARE(UserCurrency)

} // namespace Qorvel
