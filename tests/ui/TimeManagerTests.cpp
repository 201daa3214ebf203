/*
 * Checks TimeManager, a clock that starts from a given UTC second count and moves on with the real
 * time of simulated frames. A typical test sets the base with SetUTCStandard, lets time pass with
 * RunFrames and compares the reading with a date built by the helpers. Base and test offset are
 * shared by the whole process, so the fixture clears the offset around each test, and tests that
 * read the clock set their own base first. The rest covers conversions between seconds, dates,
 * texts and local time, and calendar questions such as month ends and weekdays.
 */
#include "ui/TimeManager.h"

#include "engine/Engine.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// The result of FromParts is dereferenced unchecked, so the arguments must form a real date. Parts
// left out mean midnight.
engine::DateTime Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *engine::DateTime::FromParts(y, mo, d, h, mi, s);
}

// Expected values come from the engine's own date type. The literal second counts further down
// check the conversion independently of this helper.
std::int64_t Unix(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return Date(y, mo, d, h, mi, s).ToUnixSeconds();
}

// Sets the process's time zone (a POSIX rule, so no zone database is needed) for one test.
class ZoneGuard {
public:
    // The old value is copied into a string before setenv, because the pointer from getenv may no
    // longer be valid after the environment changes.
    explicit ZoneGuard(const char* rule) {
        if (const char* old = std::getenv("TZ")) {
            _old = old;
        }
        setenv("TZ", rule, 1);
        // The C library reads TZ again only when told to, so each change of the variable is
        // followed by tzset.
        tzset();
    }
    ~ZoneGuard() {
        if (_old) {
            setenv("TZ", _old->c_str(), 1);
        } else {
            // A variable that was absent is removed again, not left behind as an empty string,
            // which would be a different setting.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set at construction.
    std::optional<std::string> _old;
};

class TimeManagerTest : public ::testing::Test {
protected:
    // Clearing before the test drops an offset left by other code, and clearing after it keeps
    // this test's offset from leaking out.
    void SetUp() override { TimeManager::ResetestAddTime(); }
    void TearDown() override { TimeManager::ResetestAddTime(); }

    testsupport::LogCapture Log;
    engine::Engine Eng;
};

TEST_F(TimeManagerTest, ReadsTheServerTimePlusWholeRealSecondsSinceTheSync) {
    // These 1.25 seconds pass before the sync and must not be counted in the readings after it.
    testsupport::RunFrames(5, 0.25f); // the sync need not happen at start-up
    const std::int64_t s = Unix(2024, 3, 10, 12, 0, 0);
    TimeManager::SetUTCStandard(s);
    EXPECT_EQ(TimeManager::GetCurrntUTCTime(), s);
    // 29 frames of 0.1 s make 2.9 s, which still reads as 2 whole seconds. One more frame
    // completes the third.
    testsupport::RunFrames(29, 0.1f);
    EXPECT_EQ(TimeManager::runTime(), 2); // 2.9 s
    EXPECT_EQ(TimeManager::GetCurrntUTCTime(), s + 2);
    testsupport::RunFrames(1, 0.1f);
    EXPECT_EQ(TimeManager::GetCurrntUTCTime(), s + 3); // 3.0 s
    testsupport::RunFrames(10, 0.1f);
    EXPECT_EQ(TimeManager::GetCurrntUTCTime(), s + 4);
}

TEST_F(TimeManagerTest, FollowsRealTimeNotScaledTime) {
    const std::int64_t s = Unix(2024, 3, 10);
    TimeManager::SetUTCStandard(s);
    // A scale of 0 stops scaled time, yet 10 frames of 0.5 s still move the clock by 5.
    engine::Time::SetTimeScale(0);
    testsupport::RunFrames(10, 0.5f);
    EXPECT_EQ(TimeManager::GetCurrntUTCTime(), s + 5);
}

TEST_F(TimeManagerTest, ANewSyncReplacesTheBase) {
    TimeManager::SetUTCStandard(1000);
    testsupport::RunFrames(4, 0.5f);
    TimeManager::SetUTCStandard(500);
    // The 2 seconds gathered since the first sync are dropped, so the reading is 500, not 502, and
    // counting starts anew.
    EXPECT_EQ(TimeManager::GetCurrntUTCTime(), 500);
    testsupport::RunFrames(2, 0.5f);
    EXPECT_EQ(TimeManager::GetCurrntUTCTime(), 501);
}

TEST_F(TimeManagerTest, BeforeTheFirstSyncTheClockCountsFromZero) {
    // The base may still hold the value of an earlier test, so it is set to 0 explicitly. Six
    // frames of 0.5 s then read 3.
    TimeManager::SetUTCStandard(0);
    testsupport::RunFrames(6, 0.5f);
    EXPECT_EQ(TimeManager::GetCurrntUTCTime(), 3);
    EXPECT_EQ(TimeManager::GetCurrentDateTime(), Date(1970, 1, 1, 0, 0, 3));
}

// Offsets add up: 100 + 50 + 25 gives 175. One reset removes both and leaves the base untouched.
TEST_F(TimeManagerTest, TheTestOffsetIsAddedToEveryReading) {
    TimeManager::SetUTCStandard(100);
    TimeManager::AddTestAddTime(50);
    TimeManager::AddTestAddTime(25);
    EXPECT_EQ(TimeManager::GetCurrntUTCTime(), 175);
    TimeManager::ResetestAddTime();
    EXPECT_EQ(TimeManager::GetCurrntUTCTime(), 100);
}

// This counter has its own starting point and needs no server sync. The 1.5 s before the reset are
// dropped, and the 2.5 s after it read as 2.
TEST_F(TimeManagerTest, ConnectRewardTimeCountsWholeSecondsSinceItsReset) {
    testsupport::RunFrames(3, 0.5f);
    TimeManager::ReSetConnectRewardTime();
    EXPECT_EQ(TimeManager::ConnectRewardTime(), 0);
    testsupport::RunFrames(5, 0.5f);
    EXPECT_EQ(TimeManager::ConnectRewardTime(), 2);
}

TEST_F(TimeManagerTest, DateValuesCarryNoZoneButLocalTimeDoes) {
    // POSIX rules count hours west of Greenwich as positive, so XST-9 is nine hours ahead of UTC.
    ZoneGuard seoul("XST-9");
    TimeManager::SetUTCStandard(0);
    EXPECT_EQ(TimeManager::GetCurrentDateTime(), Date(1970, 1, 1));
    // The typed zero selects the overload for seconds, which applies no zone. The overload for a
    // date, one line on, does and gives 09:00.
    EXPECT_EQ(TimeManager::ToLocalTime(std::int64_t{0}), Date(1970, 1, 1));
    EXPECT_EQ(TimeManager::ToLocalTime(Date(1970, 1, 1)), Date(1970, 1, 1, 9, 0, 0));
    EXPECT_EQ(TimeManager::GetLocalDateDiffMinutesUTC(), 540);
}

// 5 hours 30 minutes east is 5 * 60 + 30 = 330, so the half hour must not be lost. Each guard sits
// in its own block, so one zone is undone before the next is set.
TEST_F(TimeManagerTest, LocalOffsetMinutesKeepHalfHoursAndSign) {
    {
        ZoneGuard india("XST-5:30");
        EXPECT_EQ(TimeManager::GetLocalDateDiffMinutesUTC(), 330);
    }
    {
        ZoneGuard west("XST+4");
        EXPECT_EQ(TimeManager::GetLocalDateDiffMinutesUTC(), -240);
        // Four hours behind UTC, 02:00 on New Year's Day falls at 22:00 in the previous year.
        EXPECT_EQ(TimeManager::ToLocalTime(Date(2024, 1, 1, 2)), Date(2023, 12, 31, 22));
    }
}

TEST_F(TimeManagerTest, ConvertsBetweenUnixSecondsAndDateValues) {
    EXPECT_EQ(TimeManager::ToDateValue(0), Date(1970, 1, 1));
    // 951782400 is 11016 days of 86400 seconds: 10957 days up to 1 January 2000 and 59 more to the
    // leap day.
    EXPECT_EQ(TimeManager::ToDateValue(951782400), Date(2000, 2, 29));
    EXPECT_EQ(TimeManager::ToUTCTime(Date(2000, 2, 29)), 951782400);
    EXPECT_EQ(TimeManager::ToDateValue(-86400), Date(1969, 12, 31));
    // Fractions are dropped downwards.
    EXPECT_EQ(TimeManager::ToUTCTime(Date(1970, 1, 1, 0, 0, 1).AddTicks(9'999'999)), 1);
    // One tick before the epoch gives -1. Cutting towards zero would give 0 and merge the seconds
    // on both sides of the epoch.
    EXPECT_EQ(TimeManager::ToUTCTime(Date(1970, 1, 1).AddTicks(-1)), -1);
}

struct DateTextCase {
    const char* Name;
    std::string Text;
    std::int64_t Expected;
};

// Deriving from the fixture as well as the parameter interface gives each case the log capture,
// the engine and the offset resets.
class DateTexts : public TimeManagerTest, public ::testing::WithParamInterface<DateTextCase> {};

TEST_P(DateTexts, ReadTheInvariantFormsAsUtc) {
    EXPECT_EQ(TimeManager::ToUTCTime(GetParam().Text), GetParam().Expected) << GetParam().Text;
}

// A text without a zone is read as UTC, and one with an offset is converted: 12:30 at +09:00 is
// 03:30 UTC. A missing time means midnight, and a fraction is dropped even at .999.
INSTANTIATE_TEST_SUITE_P(
    TimeManager, DateTexts,
    ::testing::Values(DateTextCase{"DashedDateTime", "2024-03-01 12:30:00", Unix(2024, 3, 1, 12, 30, 0)},
                      DateTextCase{"SlashedDateTime", "2024/03/01 12:30:45", Unix(2024, 3, 1, 12, 30, 45)},
                      DateTextCase{"DateOnly", "2024-03-01", Unix(2024, 3, 1)},
                      DateTextCase{"SingleDigits", "2024-3-1 9:05", Unix(2024, 3, 1, 9, 5, 0)},
                      DateTextCase{"Fraction", "2024-03-01T12:30:00.999", Unix(2024, 3, 1, 12, 30, 0)},
                      DateTextCase{"Utc", "2024-03-01T12:30:00Z", Unix(2024, 3, 1, 12, 30, 0)},
                      DateTextCase{"Offset", "2024-03-01T12:30:00+09:00", Unix(2024, 3, 1, 3, 30, 0)}),
    [](const auto& info) { return std::string(info.param.Name); });

// The returned 0 is also the valid result for the epoch itself, so only the warning reveals the
// failure. 30 February has the right form but is no real day and is refused too.
TEST_F(TimeManagerTest, AnUnreadableDateTextWarnsAndGivesTheEpoch) {
    EXPECT_EQ(TimeManager::ToUTCTime(std::string_view("내일 정오")), 0);
    EXPECT_TRUE(Log.HasWarning("ToUTCTime: not a date text: \"내일 정오\""));
    EXPECT_EQ(TimeManager::ToUTCTime(std::string_view("2024-02-30 00:00:00")), 0);
}

TEST_F(TimeManagerTest, IsDayPassedComparesCalendarDates) {
    TimeManager::SetUTCStandard(Unix(2024, 3, 10, 12, 0, 0));
    EXPECT_TRUE(TimeManager::IsDayPassed(0));
    // A stored time of 0 counts as passed even against its own date, where a plain comparison of
    // dates would say no.
    EXPECT_TRUE(TimeManager::IsDayPassed(0, Unix(1970, 1, 1)));
    // What matters is the date, not 24 elapsed hours: this is only twelve hours and one second
    // before now.
    EXPECT_TRUE(TimeManager::IsDayPassed(Unix(2024, 3, 9, 23, 59, 59)));
    EXPECT_FALSE(TimeManager::IsDayPassed(Unix(2024, 3, 10, 0, 0, 1)));
    EXPECT_FALSE(TimeManager::IsDayPassed(Unix(2024, 3, 11, 0, 0, 0)));
    EXPECT_TRUE(TimeManager::IsDayPassed(Unix(2023, 12, 31, 23, 0, 0))); // year, then month, then day
    // The second argument takes the place of the current time, so the clock set above plays no
    // part.
    EXPECT_TRUE(TimeManager::IsDayPassed(Unix(2024, 2, 28), Unix(2024, 2, 29)));
    EXPECT_FALSE(TimeManager::IsDayPassed(Unix(2024, 2, 29, 23), Unix(2024, 2, 29, 1)));
}

TEST_F(TimeManagerTest, TodayFieldsAndMidnight) {
    TimeManager::SetUTCStandard(Unix(2024, 3, 10, 12, 34, 56));
    EXPECT_EQ(TimeManager::NowYear(), 2024);
    EXPECT_EQ(TimeManager::NowMonth(), 3);
    EXPECT_EQ(TimeManager::NowDay(), 10);
    // The time of day is cut off: 12:34:56 becomes 00:00:00 of the same date.
    EXPECT_EQ(TimeManager::NowDayTime(), Unix(2024, 3, 10));
    EXPECT_EQ(TimeManager::NowDayOfWeek(), DayOfWeek::Sunday);
}

struct HourCase {
    int NowHour;
    int NowMinute;
    std::int64_t Expected;
};

class ClosestHour : public TimeManagerTest, public ::testing::WithParamInterface<HourCase> {};

// At exactly 04:00 the answer is still today's 04:00. A minute later it is tomorrow's, and the
// hours before four stay on today.
TEST_P(ClosestHour, IsTodaysUntilNowIsPastIt) {
    TimeManager::SetUTCStandard(Unix(2024, 2, 28, GetParam().NowHour, GetParam().NowMinute));
    EXPECT_EQ(TimeManager::ClosestHourTime(12345, 4), GetParam().Expected);
    EXPECT_EQ(TimeManager::ClosestHourTime(-1, 4), GetParam().Expected); // `from` is not used
}

// The day after 28 February 2024 is the 29th, so moving on a day is also tested against a leap
// year.
INSTANTIATE_TEST_SUITE_P(TimeManager, ClosestHour,
                         ::testing::Values(HourCase{3, 0, Unix(2024, 2, 28, 4)}, HourCase{4, 0, Unix(2024, 2, 28, 4)},
                                           HourCase{4, 1, Unix(2024, 2, 29, 4)}, HourCase{5, 0, Unix(2024, 2, 29, 4)},
                                           HourCase{0, 0, Unix(2024, 2, 28, 4)}),
                         [](const auto& info) {
                             // Hour and minute are both needed for unique test names, since two
                             // cases share hour 4: At4h00 and At4h01.
                             return fmt::format("At{}h{:02}", info.param.NowHour, info.param.NowMinute);
                         });

struct MonthCase {
    int Year;
    int Month;
    int LastDay;
};

class MonthEnds : public TimeManagerTest, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(MonthEnds, EndAtTheLastSecondOfTheLastDay) {
    const MonthCase& c = GetParam();
    TimeManager::SetUTCStandard(Unix(c.Year, c.Month, 15, 8));
    // The end is the last second inside the month, 23:59:59, not midnight of the next month.
    EXPECT_EQ(TimeManager::EndOfThisMonthTime(), Unix(c.Year, c.Month, c.LastDay, 23, 59, 59));
}

// 2000 is a leap year because 400 divides it, while 2100 is not, as only 100 does. December checks
// the month whose successor lies in another year.
INSTANTIATE_TEST_SUITE_P(TimeManager, MonthEnds,
                         ::testing::Values(MonthCase{2024, 2, 29}, MonthCase{2023, 2, 28}, MonthCase{2000, 2, 29},
                                           MonthCase{2100, 2, 28}, MonthCase{2023, 12, 31}, MonthCase{2023, 4, 30},
                                           MonthCase{2023, 1, 31}, MonthCase{2024, 6, 30}, MonthCase{2024, 7, 31}),
                         [](const auto& info) { return fmt::format("Y{}M{:02}", info.param.Year, info.param.Month); });

struct WeekdayCase {
    const char* Name;
    std::int64_t Time;
    DayOfWeek Expected;
};

class Weekdays : public TimeManagerTest, public ::testing::WithParamInterface<WeekdayCase> {};

TEST_P(Weekdays, RunSundayZeroToSaturdaySix) {
    EXPECT_EQ(TimeManager::ToDayOfWeek(GetParam().Time), GetParam().Expected);
}

// The day before the epoch has a negative second count. A weekday taken from a plain remainder
// would go wrong there, so Wednesday is checked next to the epoch's Thursday.
INSTANTIATE_TEST_SUITE_P(TimeManager, Weekdays,
                         ::testing::Values(WeekdayCase{"Epoch", 0, DayOfWeek::Thursday},
                                           WeekdayCase{"LeapDayEnd", Unix(2024, 2, 29, 23, 59, 59),
                                                       DayOfWeek::Thursday},
                                           WeekdayCase{"March1", Unix(2024, 3, 1), DayOfWeek::Friday},
                                           WeekdayCase{"Year2000", Unix(2000, 1, 1), DayOfWeek::Saturday},
                                           WeekdayCase{"NewYearsEve2023", Unix(2023, 12, 31), DayOfWeek::Sunday},
                                           WeekdayCase{"NewYear2024", Unix(2024, 1, 1), DayOfWeek::Monday},
                                           WeekdayCase{"BeforeEpoch", Unix(1969, 12, 31), DayOfWeek::Wednesday}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(TimeSpanPartsTest, SplitsASpanAsAClockReadsIt) {
    // Days are split off from the hours, but TotalHours keeps them: 2 * 24 + 3 = 51. The quarter
    // second becomes 250 milliseconds.
    const TimeSpanParts parts = TimeSpanParts::Of(SecondsToSpan(2 * 86400 + 3 * 3600 + 4 * 60 + 5.25));
    EXPECT_EQ(parts.Days, 2);
    EXPECT_EQ(parts.Hours, 3);
    EXPECT_EQ(parts.Minutes, 4);
    EXPECT_EQ(parts.Seconds, 5);
    EXPECT_EQ(parts.Milliseconds, 250);
    EXPECT_EQ(parts.TotalHours, 51);
    // Single-precision noise is rounded to the millisecond.
    EXPECT_EQ(TimeSpanParts::Of(SecondsToSpan(2.4999999f)).Milliseconds, 500);
}

} // namespace
