/*
 * Derives server time from a stored Unix second and the engine's running time, and does calendar
 * arithmetic on it. SetUTCStandard stores both halves of the base, GetCurrntUTCTime adds the
 * elapsed seconds and the test offset, and the Now methods read the date through it. The
 * connect-reward timer uses the same engine time but has its own start mark.
 */
#include "ui/TimeManager.h"

#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <cmath>
#include <string>

namespace {

const engine::Logger TimeLog{"time"};

// The engine's real time since start, in the single precision the clock computes in.
float RealtimeNow() {
    // Without an engine the reading is 0 instead of a failed call.
    if (!engine::Engine::CurrentOrNull()) {
        return 0;
    }
    return static_cast<float>(engine::Time::RealtimeSinceStartupAsDouble());
}

std::int64_t WholeSecondsSince(float since) {
    const float elapsed = RealtimeNow() - since;
    return static_cast<std::int64_t>(elapsed); // toward zero
}

std::int64_t DeviceOffsetSeconds() { return engine::DeviceClock::UtcOffsetSeconds(); }

} // namespace

TimeSpanParts TimeSpanParts::Of(TimeSpan span) {
    // Division and remainder truncate toward zero, which gives each part the span's sign. 90061
    // seconds give 1 day, 1 hour, 1 minute, 1 second and TotalHours 25; -3661 seconds give -1
    // hour, -1 minute, -1 second.
    const std::int64_t ticks = span.count();
    TimeSpanParts parts;
    parts.Days = ticks / engine::DateTime::TicksPerDay;
    parts.Hours = static_cast<int>(ticks / engine::DateTime::TicksPerHour % 24);
    parts.Minutes = static_cast<int>(ticks / engine::DateTime::TicksPerMinute % 60);
    parts.Seconds = static_cast<int>(ticks / engine::DateTime::TicksPerSecond % 60);
    parts.Milliseconds = static_cast<int>(ticks / engine::DateTime::TicksPerMillisecond % 1000);
    parts.TotalHours = ticks / engine::DateTime::TicksPerHour;
    return parts;
}

TimeSpan SecondsToSpan(double seconds) {
    // 1.2346 seconds become 1235 milliseconds, and only then ticks.
    const double milliseconds = std::round(seconds * 1000.0);
    return TimeSpan(static_cast<std::int64_t>(milliseconds) * engine::DateTime::TicksPerMillisecond);
}

void TimeManager::SetUTCStandard(std::int64_t std) {
    // The two values belong together: a new base with the old start mark would count the elapsed
    // seconds twice. testAddTime is kept across a synchronisation.
    _UTCStandard = std;
    _realTimeSinceStartUp = RealtimeNow();
}

std::int64_t TimeManager::runTime() {
    return WholeSecondsSince(_realTimeSinceStartUp);
}

std::int64_t TimeManager::GetCurrntUTCTime() {
    return _UTCStandard + runTime() + testAddTime;
}

engine::DateTime TimeManager::GetCurrentDateTime() {
    return ToLocalTime(GetCurrntUTCTime());
}

engine::DateTime TimeManager::ToDateValue(std::int64_t unixTime) {
    return engine::DateTime::FromUnixSeconds(unixTime);
}

engine::DateTime TimeManager::ToLocalTime(std::int64_t utcTime) {
    return ToDateValue(utcTime);
}

engine::DateTime TimeManager::ToLocalTime(engine::DateTime utcDateTime) {
    // On a device nine hours ahead of UTC, 00:00 becomes 09:00.
    return ToDateValue(ToUTCTime(utcDateTime) + DeviceOffsetSeconds());
}

std::int64_t TimeManager::ToUTCTime(engine::DateTime date) {
    return date.ToUnixSeconds();
}

std::int64_t TimeManager::ToUTCTime(std::string_view date_str) {
    const std::optional<engine::DateTime> date = engine::DateTime::Parse(date_str);
    if (!date) {
        TimeLog.Warning("ToUTCTime: not a date text: \"" + std::string(date_str) + "\"");
        // IsDayPassed treats this 0 as a day already passed.
        return 0;
    }
    return date->ToUnixSeconds();
}

std::int32_t TimeManager::GetLocalDateDiffMinutesUTC() {
    return static_cast<std::int32_t>(DeviceOffsetSeconds() / 60);
}

bool TimeManager::IsDayPassed(std::int64_t checkTime, std::int64_t fromTime) {
    if (checkTime == 0) {
        return true;
    }
    const engine::DateTime check = ToDateValue(checkTime);
    // -1 is reserved for now, so it cannot stand for the second before 1970.
    const engine::DateTime from = fromTime == -1 ? GetCurrentDateTime() : ToDateValue(fromTime);
    // The first differing field decides, from year down to day, and the time of day plays no part.
    // 23:59:59 against 00:00:00 of the next day is passed; two times on one date are not.
    if (check.Year() != from.Year()) {
        return check.Year() < from.Year();
    }
    if (check.Month() != from.Month()) {
        return check.Month() < from.Month();
    }
    return check.Day() < from.Day();
}

std::int32_t TimeManager::NowYear() {
    return GetCurrentDateTime().Year();
}
std::int32_t TimeManager::NowMonth() {
    return GetCurrentDateTime().Month();
}
std::int32_t TimeManager::NowDay() {
    return GetCurrentDateTime().Day();
}

std::int64_t TimeManager::NowDayTime() {
    return ToUTCTime(GetCurrentDateTime().Date());
}

std::int64_t TimeManager::EndOfThisMonthTime() {
    // Read once, so year and month come from the same moment.
    const engine::DateTime now = GetCurrentDateTime();
    const int lastDay = engine::DateTime::DaysInMonth(now.Year(), now.Month());
    // The day comes from DaysInMonth for this same month, so the parts form a real date. In
    // February 2024 it is the 29th, and adding 86399 seconds reaches 23:59:59.
    const engine::DateTime lastMidnight = *engine::DateTime::FromParts(now.Year(), now.Month(), lastDay);
    return ToUTCTime(lastMidnight) + DAY_SEC - 1;
}

DayOfWeek TimeManager::ToDayOfWeek(std::int64_t time) {
    // The cast keeps the engine's day number, which must count from Sunday as 0.
    return static_cast<DayOfWeek>(ToDateValue(time).DayOfWeek());
}

DayOfWeek TimeManager::NowDayOfWeek() {
    return static_cast<DayOfWeek>(GetCurrentDateTime().DayOfWeek());
}

std::int64_t TimeManager::ClosestHourTime(std::int64_t, std::int32_t hour) {
    const std::int64_t now = GetCurrntUTCTime();
    const std::int64_t today = NowDayTime() + static_cast<std::int64_t>(hour) * HOUR_SEC;
    // For hour 5, 04:00 gives today's 05:00 and 06:00 gives tomorrow's; exactly 05:00 still gives
    // today's.
    return now > today ? today + DAY_SEC : today;
}

void TimeManager::AddTestAddTime(std::int64_t addTime) {
    // Offsets accumulate over calls and move the server time, but not runTime or
    // ConnectRewardTime.
    testAddTime += addTime;
}

void TimeManager::ResetestAddTime() {
    testAddTime = 0;
}

std::int64_t TimeManager::ConnectRewardTime() {
    // Until the first ReSetConnectRewardTime the mark is 0, so this counts from the engine's
    // start.
    return WholeSecondsSince(connectRewardTime);
}

void TimeManager::ReSetConnectRewardTime() {
    connectRewardTime = RealtimeNow();
}
