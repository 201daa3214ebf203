/*
 * Turns the device's local time into the seed for the one-argument ToShuffle.
 */
#include "app/CommonExtensions.h"

#include "engine/DeviceClock.h"

#include <chrono>

std::uint32_t CommonExtensions::LocalTimeSeed() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    constexpr std::int64_t TicksBeforeUnixEpoch = 621'355'968'000'000'000; // 0001-01-01 to 1970-01-01
    const auto now = engine::DeviceClock::Now();
    const std::int64_t ticks = std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count() +
                               engine::DeviceClock::UtcOffsetSeconds() * 10'000'000 + TicksBeforeUnixEpoch;
    // Keeping the low 32 bits makes the seed wrap about every 429 seconds.
    return static_cast<std::uint32_t>(ticks);
}
