/*
 * Converts between calendar dates, text and one count of ticks since 0001-01-01 00:00, with seven
 * decimal digits to the second. DaysFromCivil and CivilFromDays are inverses and carry the
 * calendar arithmetic; the factories, getters and text functions build on them. Parsing checks the
 * shape of the text, leaves the ranges of the date and time to FromParts and then shifts the
 * result to UTC. Arithmetic that would leave the representable range clamps to the smallest or
 * largest date, while invalid parts or text give no value.
 */
#include "engine/record/DateTime.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Days from 0001-01-01 to year-month-day of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Day counts of a common year; the leap day is added separately below. For 2024-03-01, y is
    // 2023: 738395 + 505 - 20 + 5 + 59 + 0 = 738944, and the leap day makes it 738945. The month
    // must be 1 to 12, as it indexes the table.
    static constexpr int daysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    std::int64_t y = year - 1;
    std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + daysBeforeMonth[month - 1] + (day - 1);
    if (month > 2 && DateTime::IsLeapYear(year)) {
        ++days;
    }
    return days;
}

struct Civil {
    int Year;
    int Month;
    int Day;
    int DayOfYear; // 1-based
};

// Expects a count of zero or more; day 0 is 0001-01-01.
Civil CivilFromDays(std::int64_t days) {
    // Split into 400-, 100-, 4- and 1-year cycles from 0001-01-01.
    std::int64_t n400 = days / 146'097;
    days %= 146'097;
    std::int64_t n100 = days / 36'524;
    // The last century of a 400-year cycle is one day longer than the others. Day 146096 divides
    // to 4 here and would land in year 401; held at 3, it comes out as 0400-12-31.
    if (n100 == 4) {
        n100 = 3; // last day of a 400-year cycle
    }
    days -= n100 * 36'524;
    std::int64_t n4 = days / 1'461;
    days %= 1'461;
    std::int64_t n1 = days / 365;
    // The same for the fourth year of a 4-year cycle: day 1460 gives 4, is held at 3, and becomes
    // day 366 of year 4.
    if (n1 == 4) {
        n1 = 3; // last day of a leap year
    }
    days -= n1 * 365;
    int year = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    int dayOfYear = static_cast<int>(days) + 1;
    int month = 1;
    int remaining = static_cast<int>(days);
    // What remains is less than the length of the year, so the loop ends by December.
    while (remaining >= DateTime::DaysInMonth(year, month)) {
        remaining -= DateTime::DaysInMonth(year, month);
        ++month;
    }
    return {year, month, remaining + 1, dayOfYear};
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads between minDigits and maxDigits decimal digits at `pos`.
bool ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    // Stops after maxDigits and leaves further digits for the caller: "20245" read with a maximum
    // of 4 gives 2024 and leaves "5". On failure `out` is unchanged, but `pos` may have moved. The
    // small maxima passed by the callers keep the value from overflowing.
    int value = 0;
    int count = 0;
    while (pos < text.size() && count < maxDigits && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    if (count < minDigits) {
        return false;
    }
    out = value;
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && IsBlank(text[pos])) {
        ++pos;
    }
}

} // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        // With 0 days, no day of an invalid month passes a range check.
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // Bounds the product below to at most one second beyond MaxTicks in either direction, so the
    // multiplication cannot overflow.
    constexpr std::int64_t limit = MaxTicks / TicksPerSecond + 1;
    if (seconds > limit) {
        return MaxValue();
    }
    if (seconds < -limit) {
        return MinValue();
    }
    return FromTicks(UnixEpochTicks + seconds * TicksPerSecond);
}

DateTime DateTime::FromUnixTicks(std::int64_t ticks) {
    // Compared by subtraction because adding the epoch to a huge count first could overflow.
    if (ticks > MaxTicks - UnixEpochTicks) {
        return MaxValue();
    }
    return FromTicks(UnixEpochTicks + ticks);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t fractionTicks) {
    // The month is tested before anything uses it as a table index. Second 60 is refused, so leap
    // seconds have no representation, and 2023-02-29 is refused through DaysInMonth.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
        fractionTicks >= TicksPerSecond) {
        return std::nullopt;
    }
    std::int64_t ticks = DaysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                         second * TicksPerSecond + fractionTicks;
    return FromTicks(ticks);
}

std::int64_t DateTime::ToUnixSeconds() const {
    std::int64_t ticks = UnixTicks();
    std::int64_t seconds = ticks / TicksPerSecond;
    // Division truncates toward zero: half a second before 1970 is -5000000 ticks, which divides
    // to 0 with a negative remainder and so becomes -1.
    if (ticks % TicksPerSecond < 0) {
        --seconds; // round toward the past for dates before 1970
    }
    return seconds;
}

int DateTime::Year() const {
    // Each getter repeats the whole split; code that needs several parts does better with one
    // CivilFromDays call, as WriteIsoString does.
    return CivilFromDays(_ticks / TicksPerDay).Year;
}
int DateTime::Month() const {
    return CivilFromDays(_ticks / TicksPerDay).Month;
}
int DateTime::Day() const {
    return CivilFromDays(_ticks / TicksPerDay).Day;
}
int DateTime::DayOfYear() const {
    return CivilFromDays(_ticks / TicksPerDay).DayOfYear;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Both limits are compared without forming the sum, which could overflow for a huge argument.
    if (ticks > MaxTicks - _ticks) {
        return MaxValue();
    }
    if (ticks < -_ticks) {
        return MinValue();
    }
    return FromTicks(_ticks + ticks);
}

DateTime DateTime::AddSeconds(double seconds) const {
    double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    // Written as a negated "less than" so that NaN enters this branch too. Out-of-range values
    // must be caught before the cast below, which is undefined for them.
    if (!(ticks < static_cast<double>(MaxTicks))) {
        return ticks > 0 ? MaxValue() : *this; // +inf and too large clamp; NaN changes nothing
    }
    if (ticks < -static_cast<double>(MaxTicks)) {
        return MinValue();
    }
    return AddTicks(static_cast<std::int64_t>(ticks));
}

// Reads a date, optionally followed by a time and, after a time, by an offset.
// "2024-03-05T10:30:00.25+02:00" gives 08:30:00.25 UTC; "2024/3/5" gives midnight. A time without
// an offset is taken as UTC. Blanks around the text are allowed.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
    std::size_t pos = 0;
    SkipBlanks(text, pos);
    int year = 0;
    int month = 0;
    int day = 0;
    if (!ReadNumber(text, pos, 4, 4, year) || pos >= text.size() || (text[pos] != '-' && text[pos] != '/')) {
        return std::nullopt;
    }
    char separator = text[pos++];
    // Both separators must be the same, so "2024-03/05" is refused.
    if (!ReadNumber(text, pos, 1, 2, month) || pos >= text.size() || text[pos] != separator) {
        return std::nullopt;
    }
    ++pos;
    if (!ReadNumber(text, pos, 1, 2, day)) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fraction = 0;
    std::int64_t offsetTicks = 0;
    bool hasTime = false;
    if (pos < text.size() && (text[pos] == 'T' || IsBlank(text[pos]))) {
        std::size_t timeStart = pos;
        if (text[pos] == 'T') {
            ++pos;
        } else {
            // These blanks may simply end the text; without a digit after them the date stands
            // alone at midnight.
            SkipBlanks(text, pos);
        }
        if (pos < text.size() && IsDigit(text[pos])) {
            hasTime = true;
            if (!ReadNumber(text, pos, 1, 2, hour) || pos >= text.size() || text[pos] != ':') {
                return std::nullopt;
            }
            ++pos;
            if (!ReadNumber(text, pos, 2, 2, minute)) {
                return std::nullopt;
            }
            if (pos < text.size() && text[pos] == ':') {
                ++pos;
                if (!ReadNumber(text, pos, 2, 2, second)) {
                    return std::nullopt;
                }
                if (pos < text.size() && text[pos] == '.') {
                    ++pos;
                    // The first decimal is worth a tenth of a second: ".25" adds 2 * 1000000 and 5
                    // * 100000, which is 2500000 ticks.
                    std::int64_t scale = TicksPerSecond / 10;
                    std::size_t digits = 0;
                    while (pos < text.size() && IsDigit(text[pos])) {
                        fraction += (text[pos] - '0') * scale; // digits past the seventh add nothing
                        scale /= 10;
                        ++pos;
                        ++digits;
                    }
                    if (digits == 0) {
                        return std::nullopt;
                    }
                }
            }
        } else if (text[timeStart] == 'T') {
            return std::nullopt; // a 'T' must be followed by a time
        }
    }
    if (hasTime) {
        SkipBlanks(text, pos);
        if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
            ++pos;
        } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            int sign = text[pos] == '-' ? -1 : 1;
            ++pos;
            int offsetHours = 0;
            int offsetMinutes = 0;
            if (!ReadNumber(text, pos, 2, 2, offsetHours)) {
                return std::nullopt;
            }
            // The minutes may follow a colon, follow directly or be absent: "+02:00", "+0200" and
            // "+02" mean the same.
            if (pos < text.size() && text[pos] == ':') {
                ++pos;
                if (!ReadNumber(text, pos, 2, 2, offsetMinutes)) {
                    return std::nullopt;
                }
            } else if (pos < text.size() && IsDigit(text[pos])) {
                if (!ReadNumber(text, pos, 2, 2, offsetMinutes)) {
                    return std::nullopt;
                }
            }
            if (offsetHours > 14 || offsetMinutes > 59) {
                return std::nullopt;
            }
            offsetTicks = sign * (offsetHours * TicksPerHour + offsetMinutes * TicksPerMinute);
        }
    }
    SkipBlanks(text, pos);
    // Leftover text, such as the "x" in "2024-03-05x", refuses the whole input.
    if (pos != text.size()) {
        return std::nullopt;
    }
    std::optional<DateTime> local = FromParts(year, month, day, hour, minute, second, fraction);
    if (!local) {
        return std::nullopt;
    }
    // Local time minus its offset is UTC; outside the representable range is no date.
    std::int64_t utc = local->_ticks - offsetTicks;
    // "0001-01-01T00:00+01:00" has a valid local date but lies an hour before tick 0, so it gives
    // no value.
    if (utc < 0 || utc > MaxTicks) {
        return std::nullopt;
    }
    return FromTicks(utc);
}

std::string DateTime::ToIsoString() const {
    std::string text;
    text.reserve(27);
    AppendIsoString(text);
    return text;
}

void DateTime::AppendIsoString(std::string& out) const {
    char text[MaxIsoLength];
    out.append(text, WriteIsoString(text));
}

// `out` must have room for MaxIsoLength bytes however short the text is. The returned length says
// how many count; no terminating zero is written, and the bytes after them are meaningless.
std::size_t DateTime::WriteIsoString(char* out) const {
    // Digits written by hand: request bodies write a date per item, and a formatted text each would dominate.
    // Their items mostly carry one date (often none set), so the last one written is kept.
    thread_local std::int64_t lastTicks = -1;
    thread_local char text[MaxIsoLength];
    thread_local std::size_t lastLength = 0;
    // The cache is kept per thread, so it needs no lock. It starts at -1, which no date from
    // 0001-01-01 on has, so a thread's first call fills it.
    if (_ticks != lastTicks) {
        const Civil civil = CivilFromDays(_ticks / TicksPerDay);
        auto put = [](std::size_t at, std::int64_t value, std::size_t width) {
            // Fills from the right and pads with zeros: 5 in width 2 becomes "05".
            for (std::size_t i = width; i > 0; --i) {
                text[at + i - 1] = static_cast<char>('0' + value % 10);
                value /= 10;
            }
        };
        put(0, civil.Year, 4);
        text[4] = '-';
        put(5, civil.Month, 2);
        text[7] = '-';
        put(8, civil.Day, 2);
        text[10] = 'T';
        put(11, Hour(), 2);
        text[13] = ':';
        put(14, Minute(), 2);
        text[16] = ':';
        put(17, Second(), 2);
        std::size_t length = 19;
        if (const std::int64_t fraction = FractionTicks(); fraction != 0) {
            text[19] = '.';
            put(20, fraction, 7);
            length = 27;
            // Drops trailing zeros: 2500000 is written as "2500000" and shortened to ".25", length
            // 22. A non-zero fraction has a non-zero digit, so the loop stops before the point.
            while (text[length - 1] == '0') {
                --length;
            }
        }
        lastTicks = _ticks;
        lastLength = length;
    }
    std::memcpy(out, text, MaxIsoLength); // whole, so the copy is a few fixed moves
    return lastLength;
}

} // namespace engine
