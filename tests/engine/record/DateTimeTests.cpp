/*
 * Checks DateTime against fixed values for parsing, ISO text, Unix seconds, calendar fields and
 * arithmetic. Parse and FromParts return an optional that is empty for bad input, whereas
 * arithmetic and FromUnixSeconds clamp to the range between MinValue and MaxValue. Fractions count
 * ticks of 100 ns, ten million to the second. An offset in parsed text is applied at once, so the
 * expected fields are in UTC.
 */
#include "engine/record/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using engine::DateTime;

struct ParseCase {
    const char* Text;
    int Year, Month, Day, Hour, Minute, Second;
    std::int64_t Fraction;
};

// UTC is the written time minus the offset: 22:30 at -01:45 becomes 00:15 on the next day, which
// here also moves the year to 2025. Text without an offset keeps its fields as written.
const ParseCase validForms[] = {
    {"2024-05-01T00:00:00", 2024, 5, 1, 0, 0, 0, 0},
    {"2024-05-01 13:45:10", 2024, 5, 1, 13, 45, 10, 0},
    {"2024-05-01  13:45:10", 2024, 5, 1, 13, 45, 10, 0},
    {"2024-05-01T13:45:10.5", 2024, 5, 1, 13, 45, 10, 5'000'000},
    {"2024-05-01T13:45:10.1234567", 2024, 5, 1, 13, 45, 10, 1'234'567},
    {"2024-05-01T13:45:10.123456789", 2024, 5, 1, 13, 45, 10, 1'234'567}, // cut to 100 ns
    {"2024-05-01T13:45:10Z", 2024, 5, 1, 13, 45, 10, 0},
    {"2024-05-01T13:45:10.25Z", 2024, 5, 1, 13, 45, 10, 2'500'000},
    {"2024-05-01T09:00:00+09:00", 2024, 5, 1, 0, 0, 0, 0},
    {"2024-05-01T09:00:00+0900", 2024, 5, 1, 0, 0, 0, 0},
    {"2024-05-01T09:00:00+09", 2024, 5, 1, 0, 0, 0, 0},
    {"2024-05-01T01:00:00+09:00", 2024, 4, 30, 16, 0, 0, 0}, // the day before in UTC
    {"2024-12-31T22:30:00-01:45", 2025, 1, 1, 0, 15, 0, 0},
    {"2024-05-01 09:00:00 +09:00", 2024, 5, 1, 0, 0, 0, 0},
    {"2024-05-01T13:45", 2024, 5, 1, 13, 45, 0, 0},
    {"2024-05-01", 2024, 5, 1, 0, 0, 0, 0},
    {"2024/05/01 13:45:10", 2024, 5, 1, 13, 45, 10, 0},
    {"2024/5/1 3:04:05", 2024, 5, 1, 3, 4, 5, 0},
    {"  2024-05-01 00:00:00  ", 2024, 5, 1, 0, 0, 0, 0},
    {"2024-02-29 00:00:00", 2024, 2, 29, 0, 0, 0, 0},
    {"2000-02-29", 2000, 2, 29, 0, 0, 0, 0},
    {"0001-01-01T00:00:00", 1, 1, 1, 0, 0, 0, 0},
    {"9999-12-31T23:59:59.9999999", 9999, 12, 31, 23, 59, 59, 9'999'999},
    {"1970-01-01T00:01:30", 1970, 1, 1, 0, 1, 30, 0},
};

TEST(DateTimeTest, ParsesTheInvariantForms) {
    for (const ParseCase& c : validForms) {
        SCOPED_TRACE(c.Text);
        std::optional<DateTime> date = DateTime::Parse(c.Text);
        // Must be an ASSERT, since the lines below read through the optional and an empty one has
        // no value to read.
        ASSERT_TRUE(date);
        EXPECT_EQ(date->Year(), c.Year);
        EXPECT_EQ(date->Month(), c.Month);
        EXPECT_EQ(date->Day(), c.Day);
        EXPECT_EQ(date->Hour(), c.Hour);
        EXPECT_EQ(date->Minute(), c.Minute);
        EXPECT_EQ(date->Second(), c.Second);
        EXPECT_EQ(date->FractionTicks(), c.Fraction);
    }
}

TEST(DateTimeTest, RefusesOtherTexts) {
    // Many of these are one step from a valid form. The two with offsets near the end have valid
    // fields but leave the range in UTC: 0001-01-01T00:00:00 at +01:00 falls an hour before the
    // first instant, and 9999-12-31T23:00:00 at -01:00 falls just past the last.
    for (const char* text : {"",
                             "   ",
                             "2024",
                             "2024-05",
                             "2024-13-01",
                             "2024-00-10",
                             "2024-02-30",
                             "2023-02-29",
                             "1900-02-29",
                             "2024-05-01T",
                             "2024-05-01T24:00:00",
                             "2024-05-01T12:60:00",
                             "2024-05-01T12:00:60",
                             "2024-05-01T12:00:00.",
                             "2024-05-01T12:00:00+25:00",
                             "2024-05-01T12:00:00+9",
                             "2024-05-01Z",
                             "2024-05/01",
                             "05/01/2024",
                             "24-05-01",
                             "0000-01-01",
                             "2024-05-01T12:00:00 x",
                             "0001-01-01T00:00:00+01:00",
                             "9999-12-31T23:00:00-01:00",
                             "2024-05-01 오후 3:00:00",
                             "20240501T120000"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::Parse(text));
    }
}

TEST(DateTimeTest, WritesIsoTextWithoutTrailingZeros) {
    EXPECT_EQ(DateTime().ToIsoString(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59.9999999");
    // 1'200'000 ticks are 0.1200000 s, written as .12. Only trailing zeros go: a single tick below
    // keeps its six leading zeros.
    EXPECT_EQ(DateTime::FromParts(2024, 5, 1, 1, 2, 3, 1'200'000)->ToIsoString(), "2024-05-01T01:02:03.12");
    EXPECT_EQ(DateTime::FromUnixSeconds(90).ToIsoString(), "1970-01-01T00:01:30");
    EXPECT_EQ(DateTime::FromParts(2024, 2, 29, 23, 59, 59, 1)->ToIsoString(), "2024-02-29T23:59:59.0000001");
    EXPECT_EQ(DateTime::FromParts(2000, 12, 31, 10, 0, 0, 5'000'000)->ToIsoString(), "2000-12-31T10:00:00.5");
    // Appended after what the text already holds.
    std::string text = "at ";
    DateTime::FromParts(1999, 1, 2, 3, 4, 5)->AppendIsoString(text);
    EXPECT_EQ(text, "at 1999-01-02T03:04:05");
    // The same date again after another one.
    EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59.9999999");
    // The two ends of the range differ in nearly every digit, so text left over from the date
    // written before would show.
    EXPECT_EQ(DateTime().ToIsoString(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59.9999999");
}

TEST(DateTimeTest, UnixSecondsAreCountedFrom1970WithoutAZone) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Ticks(), DateTime::UnixEpochTicks);
    // 19'844 days of 86'400 seconds each.
    EXPECT_EQ(DateTime::Parse("2024-05-01 00:00:00")->ToUnixSeconds(), 1'714'521'600);
    EXPECT_EQ(DateTime::FromUnixSeconds(1'714'521'600), *DateTime::FromParts(2024, 5, 1));
    EXPECT_EQ(DateTime::Parse("2024-05-01T00:00:00.999")->ToUnixSeconds(), 1'714'521'600); // rounded down
    // Half a second before 1970 is -0.5, which rounds down to -1; cutting toward zero would give
    // 0.
    EXPECT_EQ(DateTime::Parse("1969-12-31T23:59:59.5")->ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime().ToUnixSeconds(), -62'135'596'800);
    EXPECT_EQ(DateTime::FromUnixSeconds(1'714'521'600).UnixTicks(), 1'714'521'600 * DateTime::TicksPerSecond);
}

TEST(DateTimeTest, CalendarFields) {
    struct Case {
        int Year, Month, Day;
        // Weekdays run from 0 for Sunday to 6 for Saturday, and days of the year start at 1. The
        // first of March is day 61 in 2024 but 60 in 2100, which is not a leap year.
        int DayOfWeek, DayOfYear;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 1},      {1970, 1, 1, 4, 1},  {2000, 2, 29, 2, 60}, {2000, 12, 31, 0, 366}, {2023, 12, 31, 0, 365},
        {2024, 2, 29, 4, 60}, {2024, 3, 1, 5, 61}, {2024, 5, 1, 3, 122}, {2100, 3, 1, 1, 60},    {9999, 12, 31, 5, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Year << "-" << c.Month << "-" << c.Day);
        // The last second of the day shows that a late time doesn't push the fields into the next
        // day, and gives Date() a time to drop.
        DateTime date = *DateTime::FromParts(c.Year, c.Month, c.Day, 23, 59, 59);
        EXPECT_EQ(date.Year(), c.Year);
        EXPECT_EQ(date.Month(), c.Month);
        EXPECT_EQ(date.Day(), c.Day);
        EXPECT_EQ(date.DayOfWeek(), c.DayOfWeek);
        EXPECT_EQ(date.DayOfYear(), c.DayOfYear);
        EXPECT_EQ(date.Date(), *DateTime::FromParts(c.Year, c.Month, c.Day));
    }
}

TEST(DateTimeTest, LeapYearsAndMonthEnds) {
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    // Divisible by 100 but not by 400, unlike 2000.
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    const int days2024[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(DateTime::DaysInMonth(2024, month), days2024[month - 1]);
    }
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    // A month outside 1 to 12 has no days, rather than being an error.
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
    EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
    // Walking day by day over several years meets every month end the calendar has.
    DateTime day = *DateTime::FromParts(1999, 12, 31);
    // The 1098 steps run from 1999-12-31 to 2003-01-02, through the leap year 2000 and two common
    // years.
    for (int i = 0; i < 3 * 366; ++i) {
        DateTime next = day.AddDays(1);
        if (next.Month() != day.Month()) {
            EXPECT_EQ(day.Day(), DateTime::DaysInMonth(day.Year(), day.Month()));
            EXPECT_EQ(next.Day(), 1);
        } else {
            EXPECT_EQ(next.Day(), day.Day() + 1);
        }
        // Adding 6 modulo 7 steps one weekday back without going negative: Sunday, 0, gives 6 for
        // Saturday.
        EXPECT_EQ((next.DayOfWeek() + 6) % 7, day.DayOfWeek());
        day = next;
    }
}

TEST(DateTimeTest, ArithmeticClampsToTheRange) {
    DateTime base = *DateTime::FromParts(2024, 5, 1);
    // 2.5 is exact both as a double and as 25'000'000 ticks, so plain equality holds.
    EXPECT_EQ(base.AddSeconds(2.5).SecondsSince(base), 2.5);
    EXPECT_EQ(base.AddSeconds(-86'400), *DateTime::FromParts(2024, 4, 30));
    EXPECT_EQ(DateTime::MaxValue().AddTicks(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime().AddTicks(-1), DateTime::MinValue());
    // 1e30 seconds is far beyond a 64-bit tick count, so the clamp has to work on amounts that
    // could not be converted to ticks.
    EXPECT_EQ(base.AddSeconds(1e30), DateTime::MaxValue());
    EXPECT_EQ(base.AddSeconds(-1e30), DateTime::MinValue());
    // Turning these seconds into ticks multiplies by ten million, which would overflow 64 bits;
    // the result must be the nearest end of the range, not a wrapped value.
    EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<std::int64_t>::max()), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<std::int64_t>::min()), DateTime::MinValue());
    EXPECT_LT(DateTime(), base);
}

} // namespace
