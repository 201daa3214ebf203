#pragma once
// The server clock: the server's Unix seconds at the last synchronisation plus the whole seconds of the
// engine's real time since then (never the device's wall clock), and the date conversions every screen
// uses. A date value is 1970-01-01 00:00:00 plus Unix seconds with no time-zone offset, so its calendar
// fields are UTC fields; only the local-time forms below read the device's zone. Main thread only.

#include "engine/record/DateTime.h"

#include <chrono>
#include <cstdint>
#include <string_view>

// A signed length of time in 100-nanosecond ticks.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// The parts of a span as a calendar clock reads them: whole days and the hours (0-23), minutes, seconds
// and milliseconds after them, each carrying the span's sign.
struct TimeSpanParts {
    std::int64_t Days = 0;
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;
    int Milliseconds = 0;
    std::int64_t TotalHours = 0; // whole hours of the whole span

    static TimeSpanParts Of(TimeSpan span);
};

// A span of seconds, rounded to the nearest millisecond.
TimeSpan SecondsToSpan(double seconds);

enum class DayOfWeek : std::int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class TimeManager {
public:
    static constexpr std::int64_t MIN_SEC = 60;
    static constexpr std::int64_t HOUR_SEC = 3600;
    static constexpr std::int64_t DAY_SEC = 86400;
    static constexpr std::int32_t WEEK_DAY = 7;

    // Test offset in seconds added to every reading (developer aid; 0 in the shipped client).
    static inline std::int64_t testAddTime = 0;
    // The engine's real time since start at the last ReSetConnectRewardTime.
    static inline float connectRewardTime = 0;

    // Synchronises: the clock reads std now, and counts on with the engine's real time.
    static void SetUTCStandard(std::int64_t std);
    // Whole seconds of real time since the last synchronisation (single precision, truncated).
    static std::int64_t runTime();
    // Server Unix seconds now.
    static std::int64_t GetCurrntUTCTime();
    // The date value of now.
    static engine::DateTime GetCurrentDateTime();

    static engine::DateTime ToDateValue(std::int64_t unixTime);
    // The same as ToDateValue: no offset is added.
    static engine::DateTime ToLocalTime(std::int64_t utcTime);
    // The date value shifted by the device's current offset from UTC.
    static engine::DateTime ToLocalTime(engine::DateTime utcDateTime);
    // Seconds from 1970-01-01 to date, rounded down.
    static std::int64_t ToUTCTime(engine::DateTime date);
    // A date text of the master data in an invariant form ("2024-03-01 12:00:00", "2024/03/01",
    // "2024-03-01T12:00:00Z"; see engine::DateTime::Parse), taken as UTC, fractions dropped. A text
    // in no such form logs a warning and gives 0 (a moment long past).
    static std::int64_t ToUTCTime(std::string_view date_str);
    // The device's current offset from UTC in minutes.
    static std::int32_t GetLocalDateDiffMinutesUTC();

    // True when checkTime is 0; otherwise whether the calendar date of checkTime lies before that of
    // fromTime (-1: now).
    static bool IsDayPassed(std::int64_t checkTime, std::int64_t fromTime = -1);
    static std::int32_t NowYear();
    static std::int32_t NowMonth();
    static std::int32_t NowDay();
    // Unix seconds of 00:00:00 today.
    static std::int64_t NowDayTime();
    // Unix seconds of 23:59:59 on the last day of this month.
    static std::int64_t EndOfThisMonthTime();
    static DayOfWeek ToDayOfWeek(std::int64_t time);
    static DayOfWeek NowDayOfWeek();
    // The next hour:00:00 from now: today's, or tomorrow's once now is past it. `from` is not used.
    static std::int64_t ClosestHourTime(std::int64_t from, std::int32_t hour);

    static void AddTestAddTime(std::int64_t addTime);
    static void ResetestAddTime();

    // Whole seconds of real time since the last ReSetConnectRewardTime.
    static std::int64_t ConnectRewardTime();
    static void ReSetConnectRewardTime();

private:
    static inline std::int64_t _UTCStandard = 0;
    static inline float _realTimeSinceStartUp = 0;
};
