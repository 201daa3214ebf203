/*
 * Checks the nickname rules with a table of named cases, each giving a text and the single verdict
 * expected for it, and separately the length measure in UTF-16 units.
 */
#include "state/rules/NicknameRules.h"

#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Name becomes the test's name after ParamName has processed it; Text is UTF-8, in one case
// deliberately malformed.
struct RuleCase {
    std::string Name;
    std::string Text;
    util::NicknameCheck Expected;
};

class NicknameRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(NicknameRules, TheFirstBrokenRuleDecides) {
    EXPECT_EQ(util::CheckNickname(GetParam().Text), GetParam().Expected);
}

// "a" is one unit and too short, while one emoji is two units, passes the length rule and is
// refused for its character. Spaces and the underscore count as special characters, the accented
// letter as unusable.
INSTANTIATE_TEST_SUITE_P(
    Names, NicknameRules,
    ::testing::Values(RuleCase{"OneLetter", "a", util::NicknameCheck::TooShort},
                      RuleCase{"TwoLatinLetters", "ab", util::NicknameCheck::Ok},
                      RuleCase{"HangulWithASpace", "가 나", util::NicknameCheck::SpecialCharacter},
                      RuleCase{"LatinWithAnUnderscore", "ab_c", util::NicknameCheck::SpecialCharacter},
                      RuleCase{"IdeographicSpace", "가\u3000나", util::NicknameCheck::SpecialCharacter},
                      RuleCase{"AccentedLetter", "é1", util::NicknameCheck::UnusableCharacter},
                      RuleCase{"CompatibilityLettersAndDigits", "ㄱㄴ12", util::NicknameCheck::Ok},
                      RuleCase{"SyllablesLatinAndDigits", "가a1", util::NicknameCheck::Ok},
                      RuleCase{"OneEmojiIsTwoUnitsButRefused", "😀", util::NicknameCheck::UnusableCharacter},
                      RuleCase{"MalformedByte", std::string("a\xff"), util::NicknameCheck::UnusableCharacter}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return testsupport::ParamName(info.param.Name); });

TEST(NicknameLength, CountsUtf16Units) {
    EXPECT_EQ(util::Utf16Length(""), 0);
    EXPECT_EQ(util::Utf16Length("ab"), 2);
    EXPECT_EQ(util::Utf16Length("가나다"), 3);
    // One unit for the letter and a surrogate pair for the emoji: 1 + 2 = 3.
    EXPECT_EQ(util::Utf16Length("a😀"), 3);
}

} // namespace
