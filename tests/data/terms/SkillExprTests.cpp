/*
 * Checks how a skill cell of "key: calls" lines becomes four lists of typed terms, and what is
 * logged when it can't. Two tables drive most of it: one gives cells with the terms expected from
 * them, the other gives rejected cells with their errors. Single tests then cover the syntax error
 * line, name matching, the call that adds a skill id, the raw effect text and the JSON form. Where
 * a test checks the log, its LogCapture is created before the parse whose lines it has to see.
 */
#include "data/terms/SkillExpr.h"

#include "data/terms/TermText.h"
#include "engine/record/RecordJson.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Qorvel::DslUtil::GetSkillExprEffect;
using Qorvel::DslUtil::ParseYamlSkill;
using termtext::Terms;

// The four expected texts are in the form Terms builds: calls parted by one blank, arguments by a
// comma alone, and "" for a list without terms. Blanks in a cell therefore don't show up here: "버프
// ( 약점 , 2 )" is expected as "Buff(약점,2)".
struct GoldenSkill {
    const char* Name;
    const char* Cell;
    const char* Effects;
    const char* Targets;
    const char* Conditions;
    const char* Options;
};

// Cells designers write, and the terms each must give.
const GoldenSkill GoldenSkills[] = {
    {"EffectsTargetsOptions", "효과: 일반공격(6)&버프(약점,2)\n대상: 선택적군\n옵션: 소멸",
     "NormalAttack(6) Buff(약점,2)", "EnemySelect()", "", "Vanish()"},
    {"NoBlankAfterColon", "효과:일반공격(6)&버프(약점,2)\n대상:선택적군", "NormalAttack(6) Buff(약점,2)",
     "EnemySelect()", "", ""},
    {"BlanksInsideCalls", "효과: 일반공격 (6) & 버프 ( 약점 , 2 )", "NormalAttack(6) Buff(약점,2)", "", "", ""},
    {"BlanksAroundCell", "  효과: 카드드로우(2)  \n", "DrawCard(2)", "", "", ""},
    // "&&" outside a tail ends the term: the rest is dropped.
    {"DoubleAmpersandEndsTerm", "효과: 일반공격(1)&&버프(2)", "NormalAttack(1)", "", "", ""},
    // A tail: each '|' alternative is one more argument, its "&&"-joined calls standing with ';'.
    {"TailAlternatives", "효과: 타겟의도(공격)?일반공격(5)&&내버프(파워,1)|회복(3)",
     "TargetIntention(공격,일반공격(5);내버프(파워,1),회복(3))", "", "", ""},
    {"TailThenMoreCalls", "효과: 타겟의도(공격)? 일반공격(5) | 회복(3) &카드드로우(1)",
     "TargetIntention(공격,일반공격(5),회복(3)) DrawCard(1)", "", "", ""},
    // The tail ends at a second '?'.
    {"TailEndsAtSecondQuestionMark", "효과: 타겟의도(방어)?에너지(1)|회복(2)?무시",
     "TargetIntention(방어,에너지(1),회복(2))", "", "", ""},
    {"EmptyArgument", "효과: 일반공격(1,,2)", "NormalAttack(1,,2)", "", "", ""},
    {"SecondArgumentListDropped", "효과: 일반공격(1)(2)", "NormalAttack(1)", "", "", ""},
    {"Conditions", "조건: 카드수(3)&격돌\n효과: 일반공격(6)", "NormalAttack(6)", "", "HandCardCount(3) Feeze()", ""},
    {"Targets", "대상: 무작위적군&모든적군", "", "EnemyRandom() EnemyAll()", "", ""},
    {"Options", "옵션: 휘발성&내구성(3)", "", "", "", "Ethereal() Durability(3)"},
    // Keys the binder does not read are accepted.
    {"UnreadKeys", "코스트: 1\n이펙트: fx_hit\n타이포: big", "", "", "", ""},
};

class SkillExprGolden : public testing::TestWithParam<GoldenSkill> {};

TEST_P(SkillExprGolden, GivesTheTermsInCellOrder) {
    testsupport::LogCapture log;
    const GoldenSkill& golden = GetParam();

    std::optional<Qorvel::Skill_DetailInfo> detail = ParseYamlSkill(golden.Cell);

    // Has to be an ASSERT: the checks below dereference the optional.
    ASSERT_TRUE(detail.has_value()) << golden.Cell;
    EXPECT_EQ(Terms(detail->Effects), golden.Effects);
    EXPECT_EQ(Terms(detail->Targets), golden.Targets);
    EXPECT_EQ(Terms(detail->Conditions), golden.Conditions);
    EXPECT_EQ(Terms(detail->Options), golden.Options);
    // The parse leaves these three empty even when the cell has text for such keys, as the
    // UnreadKeys row does. The id is filled in by SetDetailnfo, tested further down.
    EXPECT_TRUE(detail->SkillId.empty());
    EXPECT_TRUE(detail->FXResource.empty());
    EXPECT_TRUE(detail->Typography.empty());
    // Dropped text is no error either: "일반공격(1)&&버프(2)" loses its second call and still logs
    // nothing.
    EXPECT_EQ(log.CountErrors(), 0);
}

// The row's Name becomes part of the test name, so gtest needs it to be unique within the table
// and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Cells, SkillExprGolden, testing::ValuesIn(GoldenSkills),
                         [](const auto& info) { return std::string(info.param.Name); });

struct BrokenSkill {
    const char* Name;
    const char* Cell;
    const char* BinderError; // "" when the reader, not the binder, rejects the cell
    // Only a part of the logged line is needed here: the UnclosedList row stops at "exception: ",
    // although the line goes on with the reader's error and the cell.
    const char* CellError;
};

// Rows fall into three groups: a cell with no content, a cell the reader can't take as a map, and
// a well-formed cell with a name the binder doesn't know. Only the last group has a BinderError,
// which quotes the name and its arguments as parsed.
const BrokenSkill BrokenSkills[] = {
    {"Empty", "", "", "[스킬 YAML 파싱 실패] 테이블에 입력된 스킬 원본 데이터\n"},
    {"Blank", "   ", "", "[스킬 YAML 파싱 실패] 테이블에 입력된 스킬 원본 데이터\n   "},
    {"UnclosedList", "효과: [일반공격", "", "[스킬 YAML 구문 오류] 예외 발생. exception: "},
    {"NoMap", "일반공격(6)", "", "[스킬 YAML 구문 오류] 예외 발생. exception: "},
    {"MemberNameAmongTexts", "효과: 일반공격(6)&Buff(1)", "[스킬효과입력오류] <효과:Buff>, 값:[1]",
     "[스킬 세팅 실패] 테이블에 입력된 스킬 원본 데이터\n효과: 일반공격(6)&Buff(1)"},
    {"MemberNameEffect", "효과: NormalAttack(6)", "[스킬효과입력오류] <효과:NormalAttack>, 값:[6]", "[스킬 세팅 실패]"},
    {"NumberEffect", "효과: 1(6)", "[스킬효과입력오류] <효과:1>, 값:[6]", "[스킬 세팅 실패]"},
    {"UnknownCondition", "조건: 카드갯수(3)", "[스킬조건입력오류] <조건:카드갯수>, 값:[3]", "[스킬 세팅 실패]"},
    {"UnknownTarget", "대상: 선택적군X", "[스킬타겟입력오류] <타겟:선택적군X>, 값:[]", "[스킬 세팅 실패]"},
    {"UnknownOption", "옵션: 휘발", "[스킬옵션입력오류] <조건:휘발>, 값:[]", "[스킬 세팅 실패]"},
    // A failing term discards the terms bound before it.
    {"FailingTermDiscardsEarlierOnes", "효과: 일반공격(6)\n대상: 자신\n옵션: 소멸&없음",
     "[스킬옵션입력오류] <조건:없음>, 값:[]", "[스킬 세팅 실패]"},
};

class SkillExprBroken : public testing::TestWithParam<BrokenSkill> {};

TEST_P(SkillExprBroken, LogsAndGivesNothing) {
    testsupport::LogCapture log;
    const BrokenSkill& broken = GetParam();

    EXPECT_FALSE(ParseYamlSkill(broken.Cell).has_value());

    // An empty BinderError means that no such line is expected, so there is nothing to look for.
    if (*broken.BinderError) {
        EXPECT_TRUE(log.HasError(broken.BinderError)) << broken.Cell;
    }
    EXPECT_TRUE(log.HasError(broken.CellError)) << broken.Cell;
    // The exact count catches extra errors as well as missing ones. "효과: 1(6)" logs two, one for
    // the term and one for the cell; "효과: [일반공격" logs one.
    EXPECT_EQ(log.CountErrors(), *broken.BinderError ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cells, SkillExprBroken, testing::ValuesIn(BrokenSkills),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SkillExpr, TheSyntaxErrorLineCarriesTheReadersErrorAndTheCell) {
    testsupport::LogCapture log;
    ParseYamlSkill("효과: [일반공격");
    std::vector<engine::LogMessage> lines = log.Lines();
    // Stops the test before lines[0] is read from an empty list.
    ASSERT_EQ(lines.size(), 1u);
    const std::string& text = lines[0].Text;
    // rfind with position 0 can match only at the start of the text, so this is a prefix check.
    EXPECT_EQ(text.rfind("[스킬 YAML 구문 오류] 예외 발생. exception: ", 0), 0u) << text;
    // The reader's own message stands between the prefix and this part. It is left out of the
    // comparison, so its wording may change without breaking the test.
    EXPECT_NE(text.find(". 테이블에 입력된 스킬 원본 데이터\n효과: [일반공격"), std::string::npos) << text;
    EXPECT_EQ(log.CountErrors("[스킬 YAML 구문 오류]"), 1);
}

TEST(SkillExpr, NameMatchingIsCaseSensitive) {
    testsupport::LogCapture log;
    EXPECT_TRUE(ParseYamlSkill("효과: test1(1)").has_value()) << "test1 is a description as written";
    EXPECT_FALSE(ParseYamlSkill("효과: TEST1(1)").has_value());
    EXPECT_TRUE(log.HasError("[스킬효과입력오류] <효과:TEST1>, 값:[1]"));
    EXPECT_TRUE(log.HasError("[스킬 세팅 실패] 테이블에 입력된 스킬 원본 데이터\n효과: TEST1(1)"));
}

// Unlike ParseYamlSkill, which logs an error for "", SetDetailnfo treats an empty text as "no
// skill" and stays silent. A text that fails to parse still logs both the term and the cell.
TEST(SetDetailnfo, AnEmptyTextGivesNothingQuietlyAndAnotherTheDetailWithItsId) {
    testsupport::LogCapture log;
    EXPECT_FALSE(util::SetDetailnfo("", "1001").has_value());
    EXPECT_EQ(log.Lines().size(), 0u);

    std::optional<Qorvel::Skill_DetailInfo> detail = util::SetDetailnfo("효과: 일반공격(6)", "1001");
    ASSERT_TRUE(detail.has_value());
    EXPECT_EQ(detail->SkillId, "1001");
    EXPECT_EQ(Terms(detail->Effects), "NormalAttack(6)");

    EXPECT_FALSE(util::SetDetailnfo("효과: 아무거나", "1001").has_value());
    EXPECT_TRUE(log.HasError("[스킬효과입력오류] <효과:아무거나>, 값:[]"));
    EXPECT_TRUE(log.HasError("[스킬 세팅 실패]"));
}

// The result is a piece of the cell, not text rebuilt from terms: the blank in "버프(약점, 2)"
// survives, and only the blanks around the whole value go. Failures log nothing, even for a cell
// with broken syntax.
TEST(GetSkillExprEffect, GivesTheEffectTextAsWrittenOrNothingQuietly) {
    testsupport::LogCapture log;
    EXPECT_EQ(GetSkillExprEffect("효과: 일반공격(6)&버프(약점, 2)\n대상: 선택적군"), "일반공격(6)&버프(약점, 2)");
    EXPECT_EQ(GetSkillExprEffect("  효과: 타겟의도(공격)?일반공격(5)|회복(3)  "), "타겟의도(공격)?일반공격(5)|회복(3)");
    EXPECT_FALSE(GetSkillExprEffect("").has_value());
    EXPECT_FALSE(GetSkillExprEffect("대상: 자신").has_value());
    // ParseYamlSkill does accept this spelling (see NoBlankAfterColon), so the two functions
    // differ on the same cell.
    EXPECT_FALSE(GetSkillExprEffect("효과:일반공격(6)").has_value()) << "read as written: no space after ':' is no map";
    EXPECT_FALSE(GetSkillExprEffect("효과: [깨짐").has_value());
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(SkillTermsJson, TermsTravelByMemberNameWithoutTypeOrParameters) {
    // Dereferenced without a check, so this cell must stay one that parses.
    Qorvel::Skill_DetailInfo detail = *ParseYamlSkill("효과: 일반공격(6)\n대상: 선택적군\n조건: 격돌\n옵션: 소멸");
    detail.SkillId = "1001";

    EXPECT_EQ(engine::ToJsonText(detail),
              R"j({"SkillId":"1001","Effects":[{"EffectType":"NormalAttack","Effects":["6"]}],)j"
              R"j("Targets":[{"TargetType":"EnemySelect","Targets":[]}],)j"
              R"j("Conditions":[{"ConditionType":"Feeze","Conditions":[]}],)j"
              R"j("Options":[{"SkillOptionType":"Vanish","Options":[]}],"FXResource":"","Typography":""})j");
}

TEST(SkillTermsJson, AServerEffectListReadsByMemberName) {
    testsupport::LogCapture log;
    std::vector<Qorvel::SkillEffect> effects;
    ASSERT_TRUE(
        engine::ReadJson(R"j([{"EffectType":"Buff","Effects":["약점","2"]},{"EffectType":"일반공격"}])j", effects));

    ASSERT_EQ(effects.size(), 2u);
    // The second entry shows two defaults: a name that matches no member leaves the type at None,
    // and a missing "Effects" leaves no arguments. Neither makes ReadJson fail.
    EXPECT_EQ(Terms(effects), "Buff(약점,2) None()") << "a description text is no member name";
}

} // namespace
