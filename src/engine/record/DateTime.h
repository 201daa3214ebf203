#pragma once
// A calendar date and time without a time zone, 100-nanosecond ticks from 0001-01-01 00:00:00 to
// 9999-12-31 23:59:59.9999999. The client's dates are UTC by convention: 1970-01-01 plus Unix
// seconds, calendar fields read as they stand. The default value is the zero date 0001-01-01.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1; // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 719'162 * TicksPerDay; // 1970-01-01

    constexpr DateTime() = default;

    // Ticks since 0001-01-01, clamped to the representable range.
    static constexpr DateTime FromTicks(std::int64_t ticks) {
        DateTime value;
        value._ticks = ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks);
        return value;
    }
    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return FromTicks(MaxTicks); }

    // 1970-01-01 00:00:00 plus the seconds (or ticks), clamped to the representable range.
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUnixTicks(std::int64_t ticks);

    // Nothing when a field is out of range (month 13, February 30, hour 24, ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             std::int64_t fractionTicks = 0);

    // Reads the invariant forms, whatever the machine's locale: "yyyy-MM-dd", "yyyy/MM/dd", either
    // followed by 'T' or blanks and "HH:mm", "HH:mm:ss" or "HH:mm:ss.fffffff" (any number of fraction
    // digits, cut to 100 ns), then optionally 'Z' or an offset "+hh:mm", "+hhmm", "+hh" (the result is
    // then shifted to UTC). Month, day and hour may have one digit. Nothing for any other text.
    static std::optional<DateTime> Parse(std::string_view text);

    // "yyyy-MM-ddTHH:mm:ss", followed by ".fffffff" without trailing zeros when there is a fraction.
    std::string ToIsoString() const;
    // ToIsoString appended to `out`, without a text of its own.
    void AppendIsoString(std::string& out) const;
    // The longest ISO text.
    static constexpr std::size_t MaxIsoLength = 27;
    // ToIsoString written at `out`, which has room for MaxIsoLength bytes (all of which it may overwrite);
    // its length.
    std::size_t WriteIsoString(char* out) const;

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr std::int64_t UnixTicks() const { return _ticks - UnixEpochTicks; }
    // Whole seconds since 1970-01-01, rounded down.
    std::int64_t ToUnixSeconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }
    std::int64_t FractionTicks() const { return _ticks % TicksPerSecond; }
    int DayOfWeek() const { return static_cast<int>((_ticks / TicksPerDay + 1) % 7); } // Sunday 0 .. Saturday 6
    int DayOfYear() const;
    DateTime Date() const { return FromTicks(_ticks - _ticks % TicksPerDay); } // 00:00:00 of the same day

    // Shifted copies, clamped to the representable range.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int days) const { return AddTicks(static_cast<std::int64_t>(days) * TicksPerDay); }

    // (this - earlier) in seconds, with fraction.
    double SecondsSince(DateTime earlier) const {
        return static_cast<double>(_ticks - earlier._ticks) / static_cast<double>(TicksPerSecond);
    }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month); // 0 for a month outside 1..12

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t _ticks = 0;
};

} // namespace engine
