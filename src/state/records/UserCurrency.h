#pragma once
// The currency snapshot a result bundle carries.

#include "engine/record/DateTime.h"
#include "engine/record/Record.h"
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
QORVEL_RECORD(UserCurrency, QORVEL_FIELD(Gold), QORVEL_FIELD(Cash), QORVEL_FIELD(PaidCash), QORVEL_FIELD(Stamina),
              QORVEL_FIELD(StaminaLastChargeTime))

} // namespace Qorvel
