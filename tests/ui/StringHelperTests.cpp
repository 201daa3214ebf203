/*
 * Checks the text look-up, formatting, time texts, number grouping and blank removal of
 * StringHelper, with calls made on the class and no instance. The fixture puts a small table of
 * Korean keys behind the look-up and captures the log, so a test can compare the returned text
 * together with the warnings it caused. The source of texts is shared state: FakeStrings replaces
 * it while it lives and puts the earlier one back when it is destroyed. Tests of numbers and
 * blanks install no table.
 */
#include "ui/StringHelper.h"

#include "support/LogCapture.h"
#include "ui/FakeStrings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using uitest::FakeStrings;

// GoogleTest builds a new fixture for each test, so changes made through Strings do not reach the
// next one. Log is declared first and therefore outlives Strings.
class StringHelperTest : public ::testing::Test {
protected:
    testsupport::LogCapture Log;
    // The expected day texts below, such as "2일 3시간 4분", have the pattern of 공용_시간출력_2, so an edit
    // to that entry has to be matched there.
    FakeStrings Strings{{
        {"공용_확인", "확인"},
        {"공용_빈값", ""},
        {"공용_분수", "{0}/{1}"},
        {"공용_시간출력_2", "{0}일 {1}시간 {2}분"},
        {"공용_자기", "공용_자기"},
    }};
};

TEST_F(StringHelperTest, AFoundKeyGivesItsTextWithoutAWarning) {
    EXPECT_EQ(StringHelper::GetString("공용_확인"), "확인");
    EXPECT_EQ(Log.Count(engine::LogLevel::Warning), 0);
}

// All kinds of miss return the key, so only the warning tells an absent key, an empty text and an
// unloaded table apart. The final count of 3 shows that each miss logs exactly once.
TEST_F(StringHelperTest, EachMissGivesTheKeyAndItsOwnWarning) {
    EXPECT_EQ(StringHelper::GetString("없는_키"), "없는_키");
    EXPECT_TRUE(Log.HasWarning(" [없는_키]대한 Key가 연결되어 있지 않음"));

    EXPECT_EQ(StringHelper::GetString("공용_빈값"), "공용_빈값");
    EXPECT_TRUE(Log.HasWarning(" key - 공용_빈값의 value 값이 비어 있음"));

    // This comes last because the two look-ups above need the loaded table. From here even a key
    // with a good text misses.
    Strings.SetLoaded(false);
    EXPECT_EQ(StringHelper::GetString("공용_확인"), "공용_확인");
    EXPECT_TRUE(Log.HasWarning("string 테이블이 없음"));
    EXPECT_EQ(Log.Count(engine::LogLevel::Warning), 3);
}

TEST_F(StringHelperTest, WithoutAnyTableEveryTextIsItsKey) {
    // An empty source takes the place of the one Strings installed, so there is no table to ask at
    // all.
    StringHelper::SetSource({});
    EXPECT_EQ(StringHelper::GetString("공용_확인"), "공용_확인");
    EXPECT_EQ(StringHelper::GetStringFormat("공용_분수", 3, 5), "공용_분수");
    // Two calls give two warnings: the formatting call reports the missing table once, not again
    // for the format step.
    EXPECT_EQ(Log.Count(engine::LogLevel::Warning, "string 테이블이 없음"), 2);
}

TEST_F(StringHelperTest, FormatFillsTheTextOfTheKey) {
    EXPECT_EQ(StringHelper::GetStringFormat("공용_분수", 3, 5), "3/5");
    // With no values given, a text without items comes back unchanged.
    EXPECT_EQ(StringHelper::GetStringFormat("공용_확인"), "확인");
}

// The keys contain {0} so that formatting them would show: if the returned key were treated as a
// format, 없는_{0} with 7 would become 없는_7.
TEST_F(StringHelperTest, FormatOfAMissingKeyGivesTheKeyUnformatted) {
    Strings.Set("누락_{0}", ""); // empty text: the look-up answers with the key
    EXPECT_EQ(StringHelper::GetStringFormat("없는_{0}", 7), "없는_{0}");
    EXPECT_EQ(StringHelper::GetStringFormat("누락_{0}", 7), "누락_{0}");
    Strings.Set("자기_{0}", "자기_{0}"); // a text equal to its key is taken as not found
    EXPECT_EQ(StringHelper::GetStringFormat("자기_{0}", 7), "자기_{0}");
}

// Items count from zero, so {1} needs a second value. With only 3 given, {0} is filled, {1} stays
// in the text and the warning names the key.
TEST_F(StringHelperTest, ATextNamingMoreValuesThanGivenKeepsTheUnfilledItemsAndWarns) {
    EXPECT_EQ(StringHelper::GetStringFormat("공용_분수", 3), "3/{1}");
    EXPECT_TRUE(Log.HasWarning("GetStringFormat [공용_분수]: format item {1} names value 1, but 1 given"));
    EXPECT_EQ(Log.CountErrors(), 0);
}

// Name becomes the suffix of the generated test name, so it must be unique in the list and hold
// only letters, digits or underscores.
struct HmsCase {
    const char* Name;
    std::int64_t Seconds;
    std::string Color;
    std::string Expected;
};

class TimeToStrHMS : public ::testing::TestWithParam<HmsCase> {};

TEST_P(TimeToStrHMS, WritesHoursMinutesSeconds) {
    EXPECT_EQ(StringHelper::TimeToStrHMS(GetParam().Seconds, GetParam().Color), GetParam().Expected);
}

// Hours are not wrapped at a day: 25 * 3600 + 61 is 90061 seconds, which reads 25:01:01, and 100
// hours take three digits. A negative count reads as zero, and an empty colour adds no tag.
INSTANTIATE_TEST_SUITE_P(StringHelper, TimeToStrHMS,
                         ::testing::Values(HmsCase{"OneHourOneMinute", 3661, "", "01:01:01"},
                                           HmsCase{"Coloured", 3661, "#FF0000", "<color=#FF0000>01:01:01</color>"},
                                           HmsCase{"HundredHours", 100 * 3600, "", "100:00:00"},
                                           HmsCase{"PastOneDay", 25 * 3600 + 61, "", "25:01:01"},
                                           HmsCase{"Negative", -5, "", "00:00:00"}, HmsCase{"Zero", 0, "", "00:00:00"},
                                           HmsCase{"Seconds", 59, "", "00:00:59"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StringHelperTest, DayPartUnderOneDayIsTheClockWithoutSign) {
    EXPECT_EQ(StringHelper::FormattedTimeSpanDayPart(86399), "23:59:59");
    EXPECT_EQ(StringHelper::FormattedTimeSpanDayPart(0), "00:00:00");
    // The sign is dropped and the size kept: 3725 is 3600 + 2 * 60 + 5, hence 01:02:05.
    // TimeToStrHMS differs here and turns a negative count into 00:00:00.
    EXPECT_EQ(StringHelper::FormattedTimeSpanDayPart(-3725), "01:02:05");
    EXPECT_EQ(StringHelper::FormattedTimeSpanDayPart(-3 * 86400), "00:00:00"); // negative whole days are "under one"
}

TEST_F(StringHelperTest, DayPartFromOneDayUsesTheDayTextWithoutSeconds) {
    EXPECT_EQ(StringHelper::FormattedTimeSpanDayPart(86400), "1일 0시간 0분");
    // The 59 left-over seconds are cut off, not rounded up to a fifth minute.
    EXPECT_EQ(StringHelper::FormattedTimeSpanDayPart(2 * 86400 + 3 * 3600 + 4 * 60 + 59), "2일 3시간 4분");
    // A TimeSpan follows the same rules as a count of seconds. The 999 milliseconds do not push 59
    // minutes to the next hour.
    const TimeSpan span = std::chrono::hours(24 * 10 + 23) + std::chrono::minutes(59) + std::chrono::milliseconds(999);
    EXPECT_EQ(StringHelper::FormattedTimeSpanDayPart(span), "10일 23시간 59분");
    EXPECT_EQ(StringHelper::FormattedTimeSpanDayPart(TimeSpan(std::chrono::seconds(5))), "00:00:05");
}

TEST(StringHelperNumbers, ThousandMarkingGroupsOnlyPositiveValues) {
    EXPECT_EQ(StringHelper::GetStringThousandMarking(1000), "1,000");
    EXPECT_EQ(StringHelper::GetStringThousandMarking(1234567), "1,234,567");
    EXPECT_EQ(StringHelper::GetStringThousandMarking(999), "999");
    EXPECT_EQ(StringHelper::GetStringThousandMarking(-1000), "-1000");
    EXPECT_EQ(StringHelper::GetStringThousandMarking(0), "0");
    // The largest 64-bit value checks that grouping works over the whole positive range.
    EXPECT_EQ(StringHelper::GetStringThousandMarking(std::numeric_limits<std::int64_t>::max()),
              "9,223,372,036,854,775,807");
    EXPECT_EQ(StringHelper::GetCultureInfo().NumberGroupSeparator, ',');
    EXPECT_EQ(StringHelper::GetCultureInfo().NumberDecimalSeparator, '.');
}

// RemoveWhitespace also takes the blanks between syllables, while Trim takes only those at the two
// ends, so the inner space and U+3000 survive the second check.
TEST(StringHelperText, WhitespaceIsRemovedAndTrimmedByCharacterNotByte) {
    // U+3000 (ideographic space) and U+00A0 are blanks; the Hangul syllables around them stay whole.
    const std::string text = " \t가 나\u3000다\u00A0\n";
    EXPECT_EQ(StringHelper::RemoveWhitespace(text), "가나다");
    EXPECT_EQ(StringHelper::Trim(text), "가 나\u3000다");
    EXPECT_EQ(StringHelper::Trim("   "), "");
    EXPECT_EQ(StringHelper::Trim("월요일"), "월요일");
    // U+0085 (C2 85) is a blank; the bytes of a Hangul syllable (U+AC00: EA B0 80) never are.
    EXPECT_EQ(StringHelper::RemoveWhitespace("\xEA\xB0\x80 \xC2\x85"), "\xEA\xB0\x80");
    // A malformed byte is kept as it is rather than replaced.
    EXPECT_EQ(StringHelper::RemoveWhitespace("a \xFF b"), "a\xFF"
                                                          "b");
    // E3 80 is U+3000 (E3 80 80) without its last byte. It is no complete blank, so both bytes
    // stay and only the plain spaces go.
    EXPECT_EQ(StringHelper::Trim(" \xE3\x80 "), "\xE3\x80");
}

// The inner object finds the outer one's source in place. Leaving the block destroys it, and the
// look-up has to answer from the outer table again.
TEST(FakeStringsTest, PutsBackTheSourceItFound) {
    FakeStrings outer{{{"공용_확인", "바깥"}}};
    {
        FakeStrings inner{{{"공용_확인", "안"}}};
        EXPECT_EQ(StringHelper::GetString("공용_확인"), "안");
    }
    // A later test that reads the program's own table must not find the texts of an earlier one gone.
    EXPECT_EQ(StringHelper::GetString("공용_확인"), "바깥");
}

} // namespace
