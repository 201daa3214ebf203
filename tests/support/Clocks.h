#pragma once
// Sets the device's wall clock for the life of a guard and puts the machine's back after.

#include "engine/DeviceClock.h"
#include "engine/record/DateTime.h"

#include <chrono>
#include <cstdint>
#include <ratio>

namespace testsupport {

class DeviceClockAt {
public:
    // The device clock stands at `utc` until Set or the guard's end.
    explicit DeviceClockAt(engine::DateTime utc) { Set(utc); }
    ~DeviceClockAt() { engine::DeviceClock::SetNowSource({}); }
    DeviceClockAt(const DeviceClockAt&) = delete;
    DeviceClockAt& operator=(const DeviceClockAt&) = delete;

    void Set(engine::DateTime utc) {
        using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
        const auto at = engine::DeviceClock::Clock::time_point(
            std::chrono::duration_cast<engine::DeviceClock::Clock::duration>(Ticks(utc.UnixTicks())));
        engine::DeviceClock::SetNowSource([at] { return at; });
    }
};

} // namespace testsupport
