/*
 * Checks the parser that turns a monster's behaviour text into one record per line, each with
 * conditions, effects, targets, an intention and an effect resource. Golden texts are compared
 * through Describe, which writes a record as one short string. Broken texts must give nothing and
 * log two errors: the term that failed and the whole text. The last tests cover a missing cell,
 * the raw key and value pairs of a single line, and the JSON shape in both directions.
 */
#include "data/terms/EnemyBehaviourParser.h"

#include "data/terms/TermText.h"
#include "engine/record/RecordJson.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Qorvel::DslUtil::ParseCustomEnemyBehaviour;
using Qorvel::DslUtil::ParseYamlEnemyBehaviour;
using termtext::Terms;

// One behaviour as text: conditions / effects / targets / intention / effect resource.
std::string Describe(const Qorvel::Enemy_Behaviour& behaviour) {
    // Empty parts still leave their separators, so a behaviour without content reads " /  /  /  /
    // ". The index is not part of the text and has to be checked apart from it.
    return Terms(behaviour.Conditions) + " / " + Terms(behaviour.Effects) + " / " + Terms(behaviour.Targets) + " / " +
           behaviour.Intention + " / " + behaviour.FXResource;
}

struct GoldenBehaviour {
    const char* Name;
    const char* Text;
    // One entry per line of Text, in line order, in the form Describe writes.
    std::vector<std::string> Behaviours;
};

// Pairs are split by ';' and the terms inside a value by '&'. "조건:확률(50)&턴마다(2)" gives "Rate(50)
// EveryFewTurn(2)", and 플레이어 without brackets gives Player with no arguments. The intention is not
// bound to a type: 공격&버프 stays one string.
const GoldenBehaviour GoldenBehaviours[] = {
    {"FullBehaviour",
     "조건:확률(50)&턴마다(2);효과:일반공격(8);대상:플레이어;의도:공격;이펙트:fx_slash",
     {"Rate(50) EveryFewTurn(2) / NormalAttack(8) / Player() / 공격 / fx_slash"}},
    // Blanks around keys and values do not matter; inside calls they are removed.
    {"BlanksRemoved", " 효과 : 일반공격( 3 ) ; 대상 : 플레이어 ", {" / NormalAttack(3) / Player() /  / "}},
    // The '=' rule of 이전턴: the text after the first '=', up to the next one, as written.
    {"PreviousTurnEquals", "조건:이전턴(1)=2", {"PreviousTurn(2) /  /  /  / "}},
    {"PreviousTurnUpToNextEquals", "조건:이전턴(1)= 2=3&확률(10)", {"PreviousTurn( 2) Rate(10) /  /  /  / "}},
    {"PreviousTurnWithoutEquals", "조건:이전턴(1)", {"PreviousTurn(1) /  /  /  / "}},
    // Only the text between the first and the second ':' is the value.
    {"TextAfterSecondColonIgnored", "효과:일반공격(3):무시됨", {" / NormalAttack(3) /  /  / "}},
    // A later pair replaces an earlier one; items without ':' and unknown keys are ignored.
    {"LaterPairReplaces",
     "효과:일반공격(1);효과:연속공격(2,3);아무말;코스트:3",
     {" / NormalAttackCount(2,3) /  /  / "}},
    {"IntentionAndTargetLists",
     "의도:공격&버프;효과:일반공격(4)&내버프(파워,2);대상:플레이어&자신",
     {" / NormalAttack(4) MyBuff(파워,2) / Player() Self() / 공격&버프 / "}},
    // No "&&" handling and no tail for monster effects: '&' always splits.
    {"NoTailForMonsters", "효과:타겟의도(공격)?일반공격(5)|회복(3)", {" / TargetIntention(공격) /  /  / "}},
    // One behaviour per line; a final line break gives one more, empty behaviour.
    {"OneBehaviourPerLine",
     "효과:일반공격(3);의도:공격\n효과:버프(약점,1);의도:디버프\n",
     {" / NormalAttack(3) /  / 공격 / ", " / Buff(약점,1) /  / 디버프 / ", " /  /  /  / "}},
    {"CarriageReturnLineBreak", "효과:일반공격(3)\r\n의도:공격", {" / NormalAttack(3) /  /  / ", " /  /  / 공격 / "}},
    {"Empty", "", {" /  /  /  / "}},
};

class EnemyBehaviourGolden : public testing::TestWithParam<GoldenBehaviour> {};

TEST_P(EnemyBehaviourGolden, GivesOneBehaviourPerLine) {
    testsupport::LogCapture log;
    const GoldenBehaviour& golden = GetParam();

    std::optional<std::vector<Qorvel::Enemy_Behaviour>> behaviours = ParseYamlEnemyBehaviour(golden.Text);

    ASSERT_TRUE(behaviours.has_value()) << golden.Text;
    std::vector<std::string> described;
    for (const Qorvel::Enemy_Behaviour& behaviour : *behaviours) {
        described.push_back(Describe(behaviour));
        // The parser does not number the lines: the index is 0 even for the second and third
        // behaviour of a text.
        EXPECT_EQ(behaviour.index, 0);
    }
    EXPECT_EQ(described, golden.Behaviours);
    EXPECT_EQ(log.CountErrors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, EnemyBehaviourGolden, testing::ValuesIn(GoldenBehaviours),
                         [](const auto& info) { return std::string(info.param.Name); });

struct BrokenBehaviour {
    const char* Name;
    const char* Text;
    // The first of the two expected errors. It names the refused term and its arguments; the test
    // builds the second from Text.
    const char* BinderError;
};

// A key with an empty value is not the same as a missing key: "조건:" tries to bind a term with an
// empty name and fails, while a text without 조건 just has no conditions. Cells must use the Korean
// names, so Rate is refused although it is the member that 확률 binds to.
const BrokenBehaviour BrokenBehaviours[] = {
    {"MemberNameCondition", "조건:확률(50)&Rate(1);효과:일반공격(1)", "[스킬조건입력오류] <조건:Rate>, 값:[1]"},
    {"EmptyCondition", "조건:", "[스킬조건입력오류] <조건:>, 값:[]"},
    {"UnknownEffect", "효과:없는효과(1,2)", "[스킬효과입력오류] <효과:없는효과>, 값:[1,2]"},
    {"UnknownTarget", "대상:누군가", "[스킬타겟입력오류] <타겟:누군가>, 값:[]"},
    {"EmptyIntention", "효과:일반공격(1);의도:", "[행동의도입력오류] <의도:>"},
    {"BlankEffectResource", "효과:일반공격(1);의도:공격;이펙트:  ", "[행동의도입력오류] <이펙트:>"},
    // The first failing line ends the whole text.
    {"FailingLineEndsText", "효과:일반공격(1);의도:공격\n효과:일반공격(1)&헛방(2)",
     "[스킬효과입력오류] <효과:헛방>, 값:[2]"},
};

class EnemyBehaviourBroken : public testing::TestWithParam<BrokenBehaviour> {};

TEST_P(EnemyBehaviourBroken, LogsTheTermAndTheWholeTextAndGivesNothing) {
    testsupport::LogCapture log;
    const BrokenBehaviour& broken = GetParam();

    EXPECT_FALSE(ParseYamlEnemyBehaviour(broken.Text).has_value());

    EXPECT_TRUE(log.HasError(broken.BinderError)) << broken.Text;
    // The report quotes the whole text, not just the failing line. In FailingLineEndsText the good
    // first line is quoted too, and its behaviour is lost with the rest.
    EXPECT_TRUE(log.HasError(std::string("[적행동 세팅 실패] 테이블에 입력된 스킬 원본 데이터\n") + broken.Text));
    EXPECT_EQ(log.CountErrors(), 2);
}

INSTANTIATE_TEST_SUITE_P(Texts, EnemyBehaviourBroken, testing::ValuesIn(BrokenBehaviours),
                         [](const auto& info) { return std::string(info.param.Name); });

// Absent and empty differ: nullopt gives no list at all, while "" gives a list with one empty
// behaviour. Neither logs an error.
TEST(EnemyBehaviour, AMissingCellGivesNothingQuietly) {
    testsupport::LogCapture log;
    EXPECT_FALSE(ParseYamlEnemyBehaviour(std::nullopt).has_value());
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(EnemyBehaviour, ParseCustomGivesTheTrimmedPairsOfOneLine) {
    // Traced: 효과 is first 일반공격(3) and then replaced by 버프(1), 의도 keeps only 공격 because ":x" is cut
    // off, and 그냥 has no ':' and is skipped. That leaves two pairs, with their values still
    // unbound text.
    Qorvel::DslUtil::CellMap pairs = ParseCustomEnemyBehaviour(" 효과 : 일반공격(3) ;의도:공격:x;효과:버프(1);그냥");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs.find("효과")->second, "버프(1)");
    EXPECT_EQ(pairs.find("의도")->second, "공격");
}

TEST(EnemyBehaviourJson, WritesAndReadsTheServersShape) {
    std::optional<std::vector<Qorvel::Enemy_Behaviour>> parsed =
        ParseYamlEnemyBehaviour("조건:확률(50);효과:일반공격(8);대상:플레이어;의도:공격;이펙트:fx_slash");
    ASSERT_TRUE(parsed.has_value());
    const std::string json = engine::ToJsonText(parsed->front());
    // The whole string is compared, so field names and field order both count. Types are written
    // as member names such as "Rate", arguments as strings, and an empty target list as [].
    EXPECT_EQ(json,
              R"j({"index":0,"Conditions":[{"EnemyBehaviourConditionType":"Rate","Conditions":["50"]}],)j"
              R"j("Effects":[{"EffectType":"NormalAttack","Effects":["8"]}],)j"
              R"j("Targets":[{"TargetType":"Player","Targets":[]}],"Intention":"공격","FXResource":"fx_slash"})j");

    // Targets and FXResource are missing from this JSON. The read still succeeds and both stay
    // empty, which leaves two blank parts in the described text.
    Qorvel::Enemy_Behaviour fromServer;
    ASSERT_TRUE(engine::ReadJson(R"j({"index":2,"Conditions":[{"EnemyBehaviourConditionType":"EveryFewTurn",)j"
                                 R"j("Conditions":["3"]}],"Effects":[{"EffectType":"MyBuff","Effects":["파워","1"]}],)j"
                                 R"j("Intention":"버프"})j",
                                 fromServer));
    EXPECT_EQ(fromServer.index, 2);
    EXPECT_EQ(Describe(fromServer), "EveryFewTurn(3) / MyBuff(파워,1) /  / 버프 / ");
}

} // namespace
