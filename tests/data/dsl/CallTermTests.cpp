/*
 * Checks the parser for calls such as "name(a,b)" in table cells, the lookup of an enum member
 * from the parsed name, and the error line for a call that cannot be used. A text goes through
 * Parse into a CallTerm, which the other two functions take as input. Parsing does not fail:
 * unusual input gives a term without a name or arguments.
 */
#include "data/dsl/CallTerm.h"

#include <gtest/gtest.h>

#include "data/enums/DefineEnums.h"
#include "data/enums/QorvelEnums.h"
#include "engine/Log.h"
#include "support/LogCapture.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Qorvel::DslUtil::CallTerm;

// A missing name is nullopt and not an empty string, while a call without arguments has an empty
// list.
struct CallCase {
    std::string_view Text;
    std::optional<std::string> Name;
    std::vector<std::string> Arguments;
};

TEST(CallTermTests, GoldenCalls) {
    // Results follow from removing white space, cutting at either parenthesis and skipping empty
    // pieces: the first piece is the name, the second the arguments. "A(1)(2)" gives A, 1 and 2,
    // and the 2 is dropped; "(5)" has 5 as its first piece, so it becomes the name. Commas keep
    // empty arguments.
    const CallCase cases[] = {
        {"일반공격( 10 , 2 )", "일반공격", {"10", "2"}},
        {" 버프 ( 약점 , 2 ) ", "버프", {"약점", "2"}},
        {"소멸", "소멸", {}},
        {"소멸()", "소멸", {}},
        {"A(1,,2)", "A", {"1", "", "2"}},
        {"A(,)", "A", {"", ""}},
        {"A(1)(2)", "A", {"1"}},
        {"(5)", "5", {}},
        {"A(", "A", {}},
        {"A)1(", "A", {"1"}},
        {"A((1))", "A", {"1"}},
        // ':' belongs to the map layer, not to calls.
        {"효과 : 일반공격 ( 6 )", "효과:일반공격", {"6"}},
        // Line breaks, CRLF and Unicode spaces are white space like blanks.
        {"카드획득(\r\n  1001,\n\t2)", "카드획득", {"1001", "2"}},
        {"뱃지획득\u3000(\u00A010\u2003)", "뱃지획득", {"10"}},
        // Syllables holding the bytes of NEL and NBSP survive.
        {"갅(갠)", "갅", {"갠"}},
        {"", std::nullopt, {}},
        {"   \r\n", std::nullopt, {}},
        {"()", std::nullopt, {}},
        {"( )()", std::nullopt, {}},
    };
    for (const CallCase& c : cases) {
        const CallTerm term = Qorvel::DslUtil::Parse(c.Text);
        EXPECT_EQ(term.Name, c.Name) << c.Text;
        EXPECT_EQ(term.Arguments, c.Arguments) << c.Text;
        // The `util` entry point must give an equal term for every case.
        EXPECT_EQ(util::Parse(c.Text), term) << c.Text;
    }
}

TEST(CallTermTests, NamesFindMembersByDescriptionTextOnly) {
    using Qorvel::EffectType;
    using Qorvel::DslUtil::NameToMember;
    using Qorvel::DslUtil::Parse;
    EXPECT_EQ(NameToMember<EffectType>(Parse("일반공격(6)")), EffectType::NormalAttack);
    EXPECT_EQ(NameToMember<EffectType>(Parse("NormalAttack(6)")), std::nullopt);
    // A number is not converted to the member with that value.
    EXPECT_EQ(NameToMember<EffectType>(Parse("1")), std::nullopt);
    EXPECT_EQ(NameToMember<EffectType>(Parse("()")), std::nullopt);
    EXPECT_EQ(NameToMember<Define::ITEM_TYPE>(Parse(" 골드 ")), Define::ITEM_TYPE::ITEM_TYPE_GOLD);
    // A member without a description (ITEM_TYPE_NONE) is found by no text, not even its name.
    EXPECT_EQ(NameToMember<Define::ITEM_TYPE>(Parse("ITEM_TYPE_NONE")), std::nullopt);
}

TEST(CallTermTests, TermErrorNamesTheCallAndItsArguments) {
    testsupport::LogCapture log;
    // The blank second argument stays as an empty one, hence the two commas in the line expected
    // below.
    Qorvel::DslUtil::LogTermError("[스킬효과입력오류] <효과:", Qorvel::DslUtil::Parse("없는효과(1, ,약점)"));
    Qorvel::DslUtil::LogTermError("[스킬타겟입력오류] <타겟:", Qorvel::DslUtil::Parse("()"));
    const std::vector<engine::LogMessage> lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Level, engine::LogLevel::Error);
    EXPECT_EQ(lines[0].Domain, "table");
    EXPECT_EQ(lines[0].Text, "[스킬효과입력오류] <효과:없는효과>, 값:[1,,약점]");
    EXPECT_EQ(lines[1].Text, "[스킬타겟입력오류] <타겟:>, 값:[]");
    // Both prefixes contain this text, so each call logged exactly one error.
    EXPECT_EQ(log.CountErrors("입력오류"), 2);
}

} // namespace
