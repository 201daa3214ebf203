/*
 * Checks the text helpers under the cell parsers: white space, trimming, splitting, joining and
 * whole numbers. The text is UTF-8, so white space must be recognised by character and not by
 * byte. Malformed bytes pass through unchanged, and bad numbers come back as errors that quote the
 * input.
 */
#include "data/dsl/CellText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Qorvel::DslUtil;

// Korean syllables whose UTF-8 form holds the bytes 0x85 and 0xA0, which are NEL and NBSP when a byte
// is taken for a character: a byte-wise matcher would cut them.
constexpr std::string_view SyllableWith85 = "갅"; // U+AC05: EA B0 85
constexpr std::string_view SyllableWithA0 = "갠"; // U+AC20: EA B0 A0

TEST(CellTextTests, KoreanSyllablesHoldTheBytesOfLatinSpaces) {
    // The cases below rest on these bytes; this fails first if the source is read in another
    // encoding.
    ASSERT_EQ(SyllableWith85, "\xEA\xB0\x85");
    ASSERT_EQ(SyllableWithA0, "\xEA\xB0\xA0");
}

TEST(CellTextTests, WhiteSpaceIsTheUnicodeSet) {
    for (char32_t c : {U'\t', U'\n', U'\v', U'\f', U'\r', U' ', U'\u0085', U'\u00A0', U'\u1680', U'\u2000', U'\u200A',
                       U'\u2028', U'\u2029', U'\u202F', U'\u205F', U'\u3000'}) {
        EXPECT_TRUE(IsWhiteSpace(c)) << static_cast<unsigned>(c);
    }
    for (char32_t c : {U'a', U'0', U'가', U'\u200B', U'\uFEFF', U'\u001F', U'\u00AD', U'\uFFFD'}) {
        EXPECT_FALSE(IsWhiteSpace(c)) << static_cast<unsigned>(c);
    }
}

struct TextCase {
    std::string_view Input;
    std::string_view Expected;
};

TEST(CellTextTests, RemoveWhitespaceKeepsEveryOtherByte) {
    // In the last case a cut sequence is followed by a blank and a whole U+3000. The blank and the
    // whole character go, the two stray bytes stay.
    const TextCase cases[] = {
        {" 일반공격( 10 , 2 ) ", "일반공격(10,2)"},
        {"효과\t:\r\n일반공격\n(6)", "효과:일반공격(6)"},
        {"효과\u3000일반공격\u00A0(6)\u2003", "효과일반공격(6)"},
        {"갅 갠", "갅갠"},
        {"\xEA\xB0\x85\xEA\xB0\xA0", "\xEA\xB0\x85\xEA\xB0\xA0"},
        {"", ""},
        {" \t\r\n\u3000", ""},
        // Malformed bytes stay as they were: a lone continuation byte, a cut sequence, an invalid lead.
        {"a \x85 b", "a\x85"
                     "b"},
        {"\xFF \xE3\x80", "\xFF\xE3\x80"},
        {"\xE3\x80 \xE3\x80\x80", "\xE3\x80"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(RemoveWhitespace(c.Input), c.Expected) << c.Input;
    }
}

TEST(CellTextTests, TrimRemovesWhiteSpaceAtTheEndsOnly) {
    // A lone 0x85 is not NEL in UTF-8, so it survives at the ends as well.
    const TextCase cases[] = {
        {" \t값 \r\n", "값"},
        {"\u3000값\u00A0", "값"},
        {" 가 나 ", "가 나"},
        {"갅", "갅"},
        {" 갠\u3000", "갠"},
        {"\u3000\u3000", ""},
        {"", ""},
        {"\x85", "\x85"},
        {" \x80", "\x80"},
        {"값\xE3\x80", "값\xE3\x80"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(Trim(c.Input), c.Expected) << c.Input;
    }
}

// Every character of Separators splits on its own; it is not one separator of several characters.
struct SplitCase {
    std::string_view Input;
    std::string_view Separators;
    std::vector<std::string_view> Expected;
};

TEST(CellTextTests, SplitKeepsEmptyPieces) {
    // The number of pieces is the number of separators plus one. "A(1)(2)" holds four parentheses
    // and gives five pieces, and an empty text gives one empty piece.
    const SplitCase cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"", ",", {""}},
        {",", ",", {"", ""}},
        {"a;b\nc;", ";\n", {"a", "b", "c", ""}},
        {"가;나,다", ";", {"가", "나,다"}},
        {"갅;갠", ";", {"갅", "갠"}},
        {"A(1)(2)", "()", {"A", "1", "", "2", ""}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(Split(c.Input, c.Separators), c.Expected) << c.Input;
    }
    EXPECT_EQ(Split("a&b", '&'), (std::vector<std::string_view>{"a", "b"}));
}

TEST(CellTextTests, SplitLinesTakesCrLfAsOneBreak) {
    // A break at the end leaves an empty last line.
    EXPECT_EQ(SplitLines("a\r\nb\nc\n"), (std::vector<std::string_view>{"a", "b", "c", ""}));
    EXPECT_EQ(SplitLines("가\r\n\r\n나"), (std::vector<std::string_view>{"가", "", "나"}));
    EXPECT_EQ(SplitLines(""), (std::vector<std::string_view>{""}));
    // A carriage return without a line feed is ordinary text.
    EXPECT_EQ(SplitLines("a\rb"), (std::vector<std::string_view>{"a\rb"}));
}

// Returns nullopt without a colon, drops what follows a second one and leaves blanks alone, so
// trimming is up to the caller.
TEST(CellTextTests, SplitPairTakesTheTextBetweenTheFirstAndSecondColon) {
    using Pair = std::pair<std::string_view, std::string_view>;
    EXPECT_EQ(SplitPair("수량:100"), (Pair{"수량", "100"}));
    EXPECT_EQ(SplitPair("a:b:c"), (Pair{"a", "b"}));
    EXPECT_EQ(SplitPair(" 키 : 값 "), (Pair{" 키 ", " 값 "}));
    EXPECT_EQ(SplitPair("a:"), (Pair{"a", ""}));
    EXPECT_EQ(SplitPair(":b"), (Pair{"", "b"}));
    EXPECT_EQ(SplitPair("ab"), std::nullopt);
    EXPECT_EQ(SplitPair(""), std::nullopt);
}

TEST(CellTextTests, JoinPutsTheSeparatorBetween) {
    const std::vector<std::string> texts{"1", "", "약점"};
    EXPECT_EQ(Join(texts, ","), "1,,약점");
    // An empty list gives an empty text, while an empty entry still gets its separators.
    EXPECT_EQ(Join(std::vector<std::string>{}, ","), "");
}

TEST(CellTextTests, WholeNumbers) {
    struct Case {
        std::string_view Text;
        std::optional<std::int64_t> Expected;
    };
    // Blanks and tabs around a number are accepted, but a U+3000 is not, unlike in Trim. One sign
    // is allowed and needs digits after it. Both ends of the 64-bit range parse, and one past the
    // upper end fails.
    const Case cases[] = {
        {"100", 100},
        {" -5\t", -5},
        {"+7", 7},
        {"0", 0},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"+-1", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
        {"１２", std::nullopt}, // full-width digits
        {"\u3000"
         "5",
         std::nullopt},
        {"9223372036854775808", std::nullopt},
    };
    for (const Case& c : cases) {
        engine::Result<std::int64_t> number = ToInt64(c.Text);
        // Must stop the test on a mismatch, because the lines below read either the value or the
        // error.
        ASSERT_EQ(number.Ok(), c.Expected.has_value()) << c.Text;
        if (c.Expected) {
            EXPECT_EQ(number.Value(), *c.Expected) << c.Text;
        } else {
            EXPECT_NE(number.ErrorText().find(c.Text), std::string::npos) << number.ErrorText();
        }
    }
    EXPECT_NE(ToInt64("abc").ErrorText().find("not a whole number"), std::string::npos);
    EXPECT_NE(ToInt64("99999999999999999999").ErrorText().find("out of the 64-bit range"), std::string::npos);
}

TEST(CellTextTests, ThirtyTwoBitNumbersCheckTheirRange) {
    EXPECT_EQ(ToInt32("2147483647").Value(), INT32_MAX);
    EXPECT_EQ(ToInt32("-2147483648").Value(), INT32_MIN);
    EXPECT_NE(ToInt32("2147483648").ErrorText().find("out of the 32-bit range"), std::string::npos);
    // Too large even for 64 bits, yet the message names the 32-bit range that the caller asked
    // for.
    EXPECT_NE(ToInt32("99999999999999999999").ErrorText().find("out of the 32-bit range"), std::string::npos);
    EXPECT_NE(ToInt32("x").ErrorText().find("not a whole number"), std::string::npos);
}

} // namespace
