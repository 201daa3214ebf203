/*
 * Gives the wall-clock time and the local UTC offset, both taken from one replaceable source, so
 * setting a test clock also moves the instant whose offset is looked up.
 */
#include "engine/DeviceClock.h"

#include <ctime>
#include <utility>

namespace engine {

namespace {

DeviceClock::NowSource& NowSourceSlot() {
    static DeviceClock::NowSource source;
    return source;
}

} // namespace

DeviceClock::Clock::time_point DeviceClock::Now() {
    const NowSource& source = NowSourceSlot();
    return source ? source() : Clock::now();
}

std::int64_t DeviceClock::UtcOffsetSeconds() {
    const std::time_t seconds = Clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&seconds, &local);
    // An hour ahead of UTC gives 3600.
    return local.tm_gmtoff;
}

void DeviceClock::SetNowSource(NowSource source) {
    NowSourceSlot() = std::move(source);
}

} // namespace engine
