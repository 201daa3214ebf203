#include "app/CommonExtensions.h"

#include <chrono>
#include <ctime>

std::uint32_t CommonExtensions::LocalTimeSeed() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    constexpr std::int64_t TicksBeforeUnixEpoch = 621'355'968'000'000'000; // 0001-01-01 to 1970-01-01
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::int64_t ticks = std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count() +
                               static_cast<std::int64_t>(local.tm_gmtoff) * 10'000'000 + TicksBeforeUnixEpoch;
    return static_cast<std::uint32_t>(ticks);
}
