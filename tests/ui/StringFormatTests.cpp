#include "ui/StringFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

struct ItemCase {
    std::string Format;
    std::vector<FormatArg> Args;
    std::string Expected;
};

class FormatItems : public ::testing::TestWithParam<ItemCase> {};

TEST_P(FormatItems, FillTheTextAsTheTableExpects) {
    const ItemCase& c = GetParam();
    const FormatResult result = StringFormat::Format(c.Format, c.Args);
    EXPECT_EQ(result.Text, c.Expected) << "format " << c.Format;
    EXPECT_TRUE(result.Problems.empty()) << result.Problems.front();
}

INSTANTIATE_TEST_SUITE_P(
    StringFormat, FormatItems,
    ::testing::Values(
        // plain items, in any order and repeated
        ItemCase{"{0}/{1}", {3, 5}, "3/5"}, ItemCase{"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
        ItemCase{"남은 시간 {0}", {"01:30"}, "남은 시간 01:30"}, ItemCase{"{{0}} {0}", {7}, "{0} 7"},
        ItemCase{"}} {{", {}, "} {"},
        // zero padding
        ItemCase{"{0:00}", {5}, "05"}, ItemCase{"{0:00}", {123}, "123"}, ItemCase{"{0:00}", {-5}, "-05"},
        ItemCase{"{0:000}", {7}, "007"}, ItemCase{"{0:00}:{1:00}:{2:00}", {1, 2, 3}, "01:02:03"},
        ItemCase{"{0:00}", {5.6}, "06"},
        // fixed point: nearest, ties to the even digit, on the exact binary value
        ItemCase{"{0:F0}", {2.4}, "2"}, ItemCase{"{0:F0}", {2.6}, "3"}, ItemCase{"{0:F0}", {2.5}, "2"},
        ItemCase{"{0:F0}", {3.5}, "4"}, ItemCase{"{0:F0}", {7}, "7"}, ItemCase{"{0:F2}", {1.005}, "1.00"},
        ItemCase{"{0:F2}", {3}, "3.00"}, ItemCase{"{0:F2}", {1.5f}, "1.50"}, ItemCase{"{0:F2}", {-0.001}, "0.00"},
        ItemCase{"{0:F2}", {-2.346}, "-2.35"}, ItemCase{"{0:F2}", {2.375}, "2.38"}, ItemCase{"{0:F}", {2.0}, "2.00"},
        ItemCase{"{0:F1}", {0.96}, "1.0"},
        // thousands
        ItemCase{"{0:N0}", {1234567}, "1,234,567"}, ItemCase{"{0:N0}", {-1234567}, "-1,234,567"},
        ItemCase{"{0:N0}", {999.9}, "1,000"}, ItemCase{"{0:N0}", {12}, "12"},
        ItemCase{"{0:N2}", {1234.567}, "1,234.57"},
        ItemCase{"{0:N0}", {std::numeric_limits<std::int64_t>::min()}, "-9,223,372,036,854,775,808"},
        // other standard formats
        ItemCase{"{0:D3}", {5}, "005"}, ItemCase{"{0:D3}", {-5}, "-005"}, ItemCase{"{0:D}", {42u}, "42"},
        ItemCase{"{0:P0}", {0.5}, "50 %"}, ItemCase{"{0:P1}", {0.1234}, "12.3 %"},
        ItemCase{"{0:E2}", {1234.5}, "1.23E+003"}, ItemCase{"{0:e3}", {-0.000123}, "-1.230e-004"},
        ItemCase{"{0:G3}", {12345}, "1.23E+04"}, ItemCase{"{0:G3}", {3.14159}, "3.14"},
        // general numbers: shortest round-trip digits, exponent form outside (-5, 15) (single: (-5, 7))
        ItemCase{"{0}", {0.1}, "0.1"}, ItemCase{"{0}", {3.0}, "3"}, ItemCase{"{0}", {-2.5}, "-2.5"},
        ItemCase{"{0}", {1e15}, "1E+15"}, ItemCase{"{0}", {123456789012345.0}, "123456789012345"},
        ItemCase{"{0}", {0.0001}, "0.0001"}, ItemCase{"{0}", {0.00001}, "1E-05"}, ItemCase{"{0}", {0.1f}, "0.1"},
        ItemCase{"{0}", {1.5f}, "1.5"}, ItemCase{"{0}", {1e7f}, "1E+07"}, ItemCase{"{0}", {1234567.0f}, "1234567"},
        ItemCase{"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        ItemCase{"{0}", {std::numeric_limits<double>::infinity()}, "Infinity"},
        // custom patterns
        ItemCase{"{0:#,##0.##}", {1234.5}, "1,234.5"}, ItemCase{"{0:#,##0.##}", {0}, "0"},
        ItemCase{"{0:0.0}", {2.25}, "2.2"}, ItemCase{"{0:0.0#}", {2.0}, "2.0"}, ItemCase{"{0:#}", {0}, ""},
        ItemCase{"{0:0%}", {0.25}, "25%"}, ItemCase{"{0:#,0,}", {1234567}, "1,235"},
        ItemCase{"{0:+0;-0;zero}", {5}, "+5"}, ItemCase{"{0:+0;-0;zero}", {-5}, "-5"},
        ItemCase{"{0:+0;-0;zero}", {0}, "zero"}, ItemCase{"{0:'x'00}", {3}, "x03"},
        ItemCase{"{0:00-00}", {1234}, "12-34"},
        // texts and booleans ignore the format; alignment counts characters, not bytes
        ItemCase{"{0:00}", {"abc"}, "abc"}, ItemCase{"{0}", {true}, "True"}, ItemCase{"[{0,5}]", {42}, "[   42]"},
        ItemCase{"[{0,-5}]", {42}, "[42   ]"}, ItemCase{"[{0,4}]", {"가나"}, "[  가나]"},
        ItemCase{"[{0,6:00}]", {7}, "[    07]"}));

struct ProblemCase {
    std::string Format;
    std::vector<FormatArg> Args;
    std::string Expected;
    std::string Problem; // part of the one problem line
};

class UnfillableItems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(UnfillableItems, StayAsWrittenAndAreReported) {
    const ProblemCase& c = GetParam();
    const FormatResult result = StringFormat::Format(c.Format, c.Args);
    EXPECT_EQ(result.Text, c.Expected);
    ASSERT_EQ(result.Problems.size(), 1u) << "format " << c.Format;
    EXPECT_NE(result.Problems[0].find(c.Problem), std::string::npos) << result.Problems[0];
}

INSTANTIATE_TEST_SUITE_P(StringFormat, UnfillableItems,
                         ::testing::Values(
                             // more items than values: the others are still filled
                             ProblemCase{"{0} and {2:00}", {1}, "1 and {2:00}", "{2:00} names value 2, but 1 given"},
                             ProblemCase{"{0}/{1}", {3}, "3/{1}", "{1} names value 1, but 1 given"},
                             ProblemCase{"남은 {0}일", {}, "남은 {0}일", "{0} names value 0, but 0 given"},
                             // broken items
                             ProblemCase{"{x} {0}", {1}, "{x} 1", "'{' at byte 0 opens no format item"},
                             ProblemCase{"a}b", {}, "a}b", "'}' at byte 1 closes no format item"},
                             ProblemCase{"{0", {1}, "{0", "opens no format item"},
                             ProblemCase{"{0,}", {1}, "{0,}", "opens no format item"},
                             // formats that do not apply to the value
                             ProblemCase{"{0:D2}", {1.5}, "{0:D2}", "{0:D2} does not apply to 1.5"},
                             ProblemCase{"{0:Q}", {1}, "{0:Q}", "does not apply"},
                             ProblemCase{"{0:0.0E+0}", {1}, "{0:0.0E+0}", "does not apply"}));

TEST(StringFormat, EveryProblemOfOneTextIsReported) {
    const FormatResult result = StringFormat::Format("{0}{1}{2} }", {FormatArg(1)});
    EXPECT_EQ(result.Text, "1{1}{2} }");
    EXPECT_EQ(result.Problems.size(), 3u);
}

TEST(StringFormat, FormatValueAnswersNothingForAFormatThatDoesNotApply) {
    EXPECT_EQ(StringFormat::FormatValue(1234567, "N0"), "1,234,567");
    EXPECT_EQ(StringFormat::FormatValue(2.5, "D"), std::nullopt);
    EXPECT_EQ(StringFormat::FormatValue("text", "D"), "text");
}

} // namespace
