#pragma once
// The device's wall clock and time zone. Game code reads them only through here (never std::time or
// system_clock directly), so a test can set the clock; the zone follows the process's TZ.

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

class DeviceClock {
public:
    using Clock = std::chrono::system_clock;
    using NowSource = std::function<Clock::time_point()>;

    // The device's wall clock now.
    static Clock::time_point Now();
    // The device zone's offset from UTC now (local minus UTC), in seconds.
    static std::int64_t UtcOffsetSeconds();

    // Replaces the clock (tests); an empty source restores the machine's own.
    static void SetNowSource(NowSource source);
};

} // namespace engine
