/*
 * Checks StringFormat::Format with tables of format, values and expected text, each row running as
 * a test of its own. A result carries the text and a list of problems, and the tables split along
 * that line: the first two hold items that can be filled and must report nothing, the third holds
 * items that must stay in the text as written and give exactly one problem. Two single tests at
 * the end cover several problems in one text and FormatValue, which takes one value and a bare
 * format.
 */
#include "ui/StringFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

struct ItemCase {
    // Becomes the last part of the test's name, so it has to be unique within its table and made
    // of letters, digits and underscores only.
    const char* Name;
    std::string Format;
    // The C++ type of each value matters, not just its number: 0.1f and 0.1 take different paths
    // to their shortest digits, and 1e7f already needs an exponent where a double of that size
    // does not.
    std::vector<FormatArg> Args;
    std::string Expected;
};

class FormatItems : public ::testing::TestWithParam<ItemCase> {};

TEST_P(FormatItems, FillTheTextAsTheTableExpects) {
    const ItemCase& c = GetParam();
    const FormatResult result = StringFormat::Format(c.Format, c.Args);
    EXPECT_EQ(result.Text, c.Expected) << "format " << c.Format;
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(result.Problems.empty()) << result.Problems.front();
}

// Some rows worth tracing: 2.375 is exact in binary, so F2 meets a true tie and picks the even
// digit, 2.38, while 1.005 is stored slightly below its decimal value and gives 1.00. Rounding
// comes before grouping, so 999.9 becomes 1,000. A result that rounds to zero loses its sign:
// -0.001 gives 0.00. In a custom pattern a trailing comma divides by 1000, so 1234567 becomes
// 1234.567 and then 1,235. Two Korean characters in a field of four get two spaces, whatever their
// length in bytes.
INSTANTIATE_TEST_SUITE_P(
    StringFormat, FormatItems,
    ::testing::Values(
        // plain items, in any order and repeated
        ItemCase{"TwoItems", "{0}/{1}", {3, 5}, "3/5"},
        ItemCase{"ReorderedAndRepeated", "{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
        ItemCase{"Korean", "남은 시간 {0}", {"01:30"}, "남은 시간 01:30"},
        ItemCase{"EscapedBraces", "{{0}} {0}", {7}, "{0} 7"}, ItemCase{"OnlyEscapes", "}} {{", {}, "} {"},
        // zero padding
        ItemCase{"ZeroPad", "{0:00}", {5}, "05"}, ItemCase{"ZeroPadWider", "{0:00}", {123}, "123"},
        ItemCase{"ZeroPadNegative", "{0:00}", {-5}, "-05"}, ItemCase{"ZeroPad3", "{0:000}", {7}, "007"},
        ItemCase{"ZeroPadClock", "{0:00}:{1:00}:{2:00}", {1, 2, 3}, "01:02:03"},
        ItemCase{"ZeroPadRoundsDouble", "{0:00}", {5.6}, "06"},
        // fixed point: nearest, ties to the even digit, on the exact binary value
        ItemCase{"F0Down", "{0:F0}", {2.4}, "2"}, ItemCase{"F0Up", "{0:F0}", {2.6}, "3"},
        ItemCase{"F0TieToEven2", "{0:F0}", {2.5}, "2"}, ItemCase{"F0TieToEven4", "{0:F0}", {3.5}, "4"},
        ItemCase{"F0Integer", "{0:F0}", {7}, "7"}, ItemCase{"F2BinaryValue", "{0:F2}", {1.005}, "1.00"},
        ItemCase{"F2Integer", "{0:F2}", {3}, "3.00"}, ItemCase{"F2Single", "{0:F2}", {1.5f}, "1.50"},
        ItemCase{"F2NegativeZero", "{0:F2}", {-0.001}, "0.00"}, ItemCase{"F2Negative", "{0:F2}", {-2.346}, "-2.35"},
        ItemCase{"F2Tie", "{0:F2}", {2.375}, "2.38"}, ItemCase{"FDefault", "{0:F}", {2.0}, "2.00"},
        ItemCase{"F1CarryIntoInteger", "{0:F1}", {0.96}, "1.0"},
        // thousands
        ItemCase{"N0Grouped", "{0:N0}", {1234567}, "1,234,567"},
        ItemCase{"N0Negative", "{0:N0}", {-1234567}, "-1,234,567"},
        ItemCase{"N0RoundsToThousand", "{0:N0}", {999.9}, "1,000"}, ItemCase{"N0Small", "{0:N0}", {12}, "12"},
        ItemCase{"N2", "{0:N2}", {1234.567}, "1,234.57"},
        ItemCase{"N0Int64Min", "{0:N0}", {std::numeric_limits<std::int64_t>::min()}, "-9,223,372,036,854,775,808"},
        // other standard formats
        ItemCase{"D3", "{0:D3}", {5}, "005"}, ItemCase{"D3Negative", "{0:D3}", {-5}, "-005"},
        ItemCase{"DUnsigned", "{0:D}", {42u}, "42"}, ItemCase{"P0", "{0:P0}", {0.5}, "50 %"},
        ItemCase{"P1", "{0:P1}", {0.1234}, "12.3 %"}, ItemCase{"E2", "{0:E2}", {1234.5}, "1.23E+003"},
        ItemCase{"E3Lower", "{0:e3}", {-0.000123}, "-1.230e-004"},
        ItemCase{"G3Exponent", "{0:G3}", {12345}, "1.23E+04"}, ItemCase{"G3Fixed", "{0:G3}", {3.14159}, "3.14"},
        // general numbers: shortest round-trip digits, exponent form outside (-5, 15) (single: (-5, 7))
        ItemCase{"General0p1", "{0}", {0.1}, "0.1"}, ItemCase{"GeneralWholeDouble", "{0}", {3.0}, "3"},
        ItemCase{"GeneralNegative", "{0}", {-2.5}, "-2.5"}, ItemCase{"GeneralExponent15", "{0}", {1e15}, "1E+15"},
        ItemCase{"GeneralFifteenDigits", "{0}", {123456789012345.0}, "123456789012345"},
        ItemCase{"GeneralSmall", "{0}", {0.0001}, "0.0001"},
        ItemCase{"GeneralExponentMinus5", "{0}", {0.00001}, "1E-05"},
        ItemCase{"GeneralSingle0p1", "{0}", {0.1f}, "0.1"}, ItemCase{"GeneralSingle1p5", "{0}", {1.5f}, "1.5"},
        ItemCase{"GeneralSingleExponent7", "{0}", {1e7f}, "1E+07"},
        ItemCase{"GeneralSingleSevenDigits", "{0}", {1234567.0f}, "1234567"},
        ItemCase{"GeneralUint64Max", "{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        ItemCase{"Infinity", "{0}", {std::numeric_limits<double>::infinity()}, "Infinity"},
        // custom patterns
        ItemCase{"CustomGrouped", "{0:#,##0.##}", {1234.5}, "1,234.5"},
        ItemCase{"CustomGroupedZero", "{0:#,##0.##}", {0}, "0"}, ItemCase{"CustomTieToEven", "{0:0.0}", {2.25}, "2.2"},
        ItemCase{"CustomOptionalDecimal", "{0:0.0#}", {2.0}, "2.0"}, ItemCase{"CustomHashZero", "{0:#}", {0}, ""},
        ItemCase{"CustomPercent", "{0:0%}", {0.25}, "25%"},
        ItemCase{"CustomScaleComma", "{0:#,0,}", {1234567}, "1,235"},
        ItemCase{"SectionsPositive", "{0:+0;-0;zero}", {5}, "+5"},
        ItemCase{"SectionsNegative", "{0:+0;-0;zero}", {-5}, "-5"},
        ItemCase{"SectionsZero", "{0:+0;-0;zero}", {0}, "zero"},
        ItemCase{"CustomQuotedLiteral", "{0:'x'00}", {3}, "x03"},
        ItemCase{"CustomLiteralDash", "{0:00-00}", {1234}, "12-34"},
        // texts and booleans ignore the format; alignment counts characters, not bytes
        ItemCase{"TextIgnoresFormat", "{0:00}", {"abc"}, "abc"}, ItemCase{"Boolean", "{0}", {true}, "True"},
        ItemCase{"AlignRight", "[{0,5}]", {42}, "[   42]"}, ItemCase{"AlignLeft", "[{0,-5}]", {42}, "[42   ]"},
        ItemCase{"AlignCountsCharacters", "[{0,4}]", {"가나"}, "[  가나]"},
        ItemCase{"AlignWithFormat", "[{0,6:00}]", {7}, "[    07]"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct HexCase {
    const char* Name;
    // Keeps the integer's own width, which decides how many digits a negative value has: -1 gives
    // eight as an int and sixteen as a 64-bit value, while -2 as a 16-bit value gives FFFE.
    FormatArg Value;
    const char* Item;
    const char* Text;
};

class HexItems : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexItems, WriteTheIntegerInHexadecimal) {
    const HexCase& c = GetParam();
    const FormatResult result = StringFormat::Format(c.Item, {c.Value});
    EXPECT_EQ(result.Text, c.Text) << "format " << c.Item;
    EXPECT_TRUE(result.Problems.empty()) << result.Problems.front();
}

// Negative values appear in two's complement, so the int -255 is FFFFFF01. The number after the
// letter is a minimum width: 10 with X2 is padded to 0A, but 0x12345 keeps its five digits. The
// case of the letter sets the case of the digits. Alignment is applied after the digits are made,
// so 171 in a field of six becomes four spaces and AB.
INSTANTIATE_TEST_SUITE_P(StringFormat, HexItems,
                         ::testing::Values(HexCase{"Upper", 255, "{0:X}", "FF"}, HexCase{"Lower", 255, "{0:x}", "ff"},
                                           HexCase{"Zero", 0, "{0:X}", "0"}, HexCase{"HexWidth2", 10, "{0:X2}", "0A"},
                                           HexCase{"HexWidth4", 255, "{0:x4}", "00ff"},
                                           HexCase{"WidthBelowDigits", 0x12345, "{0:X2}", "12345"},
                                           HexCase{"WidthTwoDigits", 1, "{0:X10}", "0000000001"},
                                           HexCase{"NegativeInt", -1, "{0:X}", "FFFFFFFF"},
                                           HexCase{"NegativeShort", static_cast<std::int16_t>(-2), "{0:X}", "FFFE"},
                                           HexCase{"NegativeSByte", static_cast<std::int8_t>(-1), "{0:x}", "ff"},
                                           HexCase{"NegativeLong", std::int64_t{-1}, "{0:X}", "FFFFFFFFFFFFFFFF"},
                                           HexCase{"NegativeWide", -255, "{0:X8}", "FFFFFF01"},
                                           HexCase{"UnsignedMax", std::numeric_limits<std::uint64_t>::max(), "{0:x}",
                                                   "ffffffffffffffff"},
                                           HexCase{"IntMin", std::numeric_limits<int>::min(), "{0:X}", "80000000"},
                                           HexCase{"Aligned", 171, "[{0,6:X}]", "[    AB]"},
                                           HexCase{"InText", 48879, "color #{0:X6}!", "color #00BEEF!"}),
                         [](const ::testing::TestParamInfo<HexCase>& info) { return std::string(info.param.Name); });

struct ProblemCase {
    const char* Name;
    std::string Format;
    std::vector<FormatArg> Args;
    // The whole text, with the unfillable item still in its braces and the other items filled.
    std::string Expected;
    std::string Problem; // part of the one problem line
};

class UnfillableItems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(UnfillableItems, StayAsWrittenAndAreReported) {
    const ProblemCase& c = GetParam();
    const FormatResult result = StringFormat::Format(c.Format, c.Args);
    EXPECT_EQ(result.Text, c.Expected);
    // Stops the test here unless there is exactly one problem, since the next line reads the first
    // entry.
    ASSERT_EQ(result.Problems.size(), 1u) << "format " << c.Format;
    EXPECT_NE(result.Problems[0].find(c.Problem), std::string::npos) << result.Problems[0];
}

// Indexes count from 0, so {2:00} with one value asks for a third value that is not there. A stray
// brace is reported with its byte position: in a}b the brace is at byte 1. D and X take integers
// only, so 1.5 is refused and not rounded, and the message shows the value in its general form,
// which turns 2.0f into 2. One bad item does not stop the rest: {x} {0} still gives {x} 1.
INSTANTIATE_TEST_SUITE_P(
    StringFormat, UnfillableItems,
    ::testing::Values(
        // more items than values: the others are still filled
        ProblemCase{"IndexPastValues", "{0} and {2:00}", {1}, "1 and {2:00}", "{2:00} names value 2, but 1 given"},
        ProblemCase{"SecondValueMissing", "{0}/{1}", {3}, "3/{1}", "{1} names value 1, but 1 given"},
        ProblemCase{"NoValues", "남은 {0}일", {}, "남은 {0}일", "{0} names value 0, but 0 given"},
        // broken items
        ProblemCase{"NotAnIndex", "{x} {0}", {1}, "{x} 1", "'{' at byte 0 opens no format item"},
        ProblemCase{"LoneClosingBrace", "a}b", {}, "a}b", "'}' at byte 1 closes no format item"},
        ProblemCase{"Unclosed", "{0", {1}, "{0", "opens no format item"},
        ProblemCase{"EmptyAlignment", "{0,}", {1}, "{0,}", "opens no format item"},
        // formats that do not apply to the value
        ProblemCase{"DecimalOfDouble", "{0:D2}", {1.5}, "{0:D2}", "{0:D2} does not apply to 1.5"},
        ProblemCase{"UnknownLetter", "{0:Q}", {1}, "{0:Q}", "does not apply"},
        ProblemCase{"HexOfDouble", "{0:X}", {1.5}, "{0:X}", "{0:X} does not apply to 1.5"},
        ProblemCase{"HexOfSingle", "{0:x4}", {2.0f}, "{0:x4}", "does not apply to 2"},
        ProblemCase{"ExponentPattern", "{0:0.0E+0}", {1}, "{0:0.0E+0}", "does not apply"}),
    [](const auto& info) { return std::string(info.param.Name); });

// With one value, {0} is filled, {1} and {2} lack theirs and the last brace closes nothing, which
// makes three problems. Formatting goes on to the end after the first of them.
TEST(StringFormat, EveryProblemOfOneTextIsReported) {
    const FormatResult result = StringFormat::Format("{0}{1}{2} }", {FormatArg(1)});
    EXPECT_EQ(result.Text, "1{1}{2} }");
    EXPECT_EQ(result.Problems.size(), 3u);
}

// Nothing is not the same as empty text, which is a valid result: the pattern # turns 0 into an
// empty string. A text value ignores the format, so even D, which a double refuses, gives the text
// back.
TEST(StringFormat, FormatValueAnswersNothingForAFormatThatDoesNotApply) {
    EXPECT_EQ(StringFormat::FormatValue(1234567, "N0"), "1,234,567");
    EXPECT_EQ(StringFormat::FormatValue(2.5, "D"), std::nullopt);
    EXPECT_EQ(StringFormat::FormatValue("text", "D"), "text");
}

} // namespace
