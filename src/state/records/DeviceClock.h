#pragma once
// The device's wall clock as a UTC date value, for the record fields whose default is "now at creation".

#include "engine/DeviceClock.h"
#include "engine/record/DateTime.h"

#include <chrono>
#include <cstdint>
#include <ratio>

namespace Qorvel {

inline engine::DateTime DeviceUtcNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch = engine::DeviceClock::Now().time_since_epoch();
    return engine::DateTime::FromUnixTicks(std::chrono::duration_cast<Ticks>(sinceEpoch).count());
}

} // namespace Qorvel
