/*
 * Checks how card effect expressions become the text shown on a card. An expression goes through
 * GetEffectList, which yields typed effects, then GetEffectArgList, which yields the numbers and
 * words for the placeholders; GetSkillDescOnly covers the whole path, including the string table
 * and the green marking of compared cards. Fixtures built on CardTextTest get a fresh World for
 * each test, while the splitter and equipment tests need no game state. BattleSource is a static
 * hook outside that World, so a test that sets it must clear it itself.
 */
#include "game/cards/CardTextHelper.h"

#include "game/cards/CardTestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Qorvel::EffectType;

// Compares arguments by their displayed text, so a number and a word that read the same count as
// equal here.
std::vector<std::string> Texts(const CardTextHelper::ArgList& args) {
    std::vector<std::string> texts;
    for (const CardTextHelper::Arg& arg : args) {
        texts.push_back(CardTextHelper::ArgText(arg));
    }
    return texts;
}

// Keeps only the type of each effect; the arguments are checked by the StaticArgs and
// MalformedArgs tests.
std::vector<EffectType> Types(const std::vector<Qorvel::SkillEffect>& effects) {
    std::vector<EffectType> types;
    for (const Qorvel::SkillEffect& effect : effects) {
        types.push_back(effect.EffectType);
    }
    return types;
}

std::string Green(const std::string& text) {
    return "<color=#33FF33>" + text + "</color>";
}

// GoogleTest constructs a new fixture object for every test, so changes to the profile, the run or
// the strings do not carry over.
class CardTextTest : public testing::Test {
protected:
    cardtest::World world;
};

// ---- the effect list -------------------------------------------------------------------------------

struct ListCase {
    // Becomes the last part of the generated test name, so it must be unique within its suite and
    // free of spaces and punctuation.
    const char* Name;
    const char* Expression;
    std::vector<EffectType> Types;
};

// The parameter comes from WithParamInterface and not from TestWithParam, because CardTextTest
// already derives from testing::Test and a second Test base would be ambiguous.
class EffectListTest : public CardTextTest, public testing::WithParamInterface<ListCase> {};

TEST_P(EffectListTest, KeepsOnlyEffectTermsInWrittenOrder) {
    EXPECT_EQ(Types(CardTextHelper::GetEffectList(std::string_view(GetParam().Expression))), GetParam().Types);
}

// With 타겟의도 the effects on both sides of the bar are collected, left side first:
// 일반공격(5)|회복(3);에너지(1) gives three types. 방어(3) adds nothing, as only known effect terms count. An
// unknown guard drops the effect behind it, whereas an unknown term drops only itself, so
// 없는효과(1)&에너지(2) still gives Energy. Terms are matched by their Korean text and not by the enum
// member's name.
INSTANTIATE_TEST_SUITE_P(
    Expressions, EffectListTest,
    testing::Values(
        ListCase{"TwoPieces", "일반공격(6)&카드드로우(1)", {EffectType::NormalAttack, EffectType::DrawCard}},
        ListCase{"IntentionBothSides", "타겟의도(공격)?일반공격(5);버프(약점,1)|방어(3)",
                 {EffectType::NormalAttack, EffectType::Buff}},
        ListCase{"IntentionRightList", "타겟의도(공격)?일반공격(5)|회복(3);에너지(1)",
                 {EffectType::NormalAttack, EffectType::Heal, EffectType::Energy}},
        ListCase{"OtherGuardIgnoresBar", "타겟조건(1)?일반공격(5);에너지(1)",
                 {EffectType::NormalAttack, EffectType::Energy}},
        ListCase{"UnknownGuard", "없는조건(1)?일반공격(5)", {}},
        ListCase{"UnknownTermDropped", "없는효과(1)&에너지(2)", {EffectType::Energy}},
        ListCase{"BlanksRemoved", " 일반공격 ( 6 ) & 카드드로우(1)", {EffectType::NormalAttack, EffectType::DrawCard}},
        ListCase{"MemberNameIsNoText", "NormalAttack(6)", {}},
        ListCase{"Empty", "", {}}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.Name); });

TEST_F(CardTextTest, UnknownTermsAndGuardsAreDroppedWithoutALog) {
    // The result is ignored here; the call matters only for what it might log.
    CardTextHelper::GetEffectList(std::string_view("없는조건(1)?일반공격(5)&없는효과(2)"));
    EXPECT_TRUE(world.log.Lines().empty());
}

// ---- static arguments ------------------------------------------------------------------------------
// The world: A = 9, D = 6, run MaxHP 50, CurHP 40, deck of two attack cards and a defence card.

struct ArgCase {
    const char* Name;
    const char* Expression;
    // True removes the run before the arguments are read, so run hit points and deck are gone as
    // well.
    bool Lobby;
    // Whether the character's stats go into the numbers: 일반공격(6) gives 9 with them and 6 without.
    bool IsStat;
    // The arguments of all effects in one flat list, in the order of the placeholders {0}, {1} and
    // so on.
    std::vector<std::string> Args;
};

class StaticArgsTest : public CardTextTest, public testing::WithParamInterface<ArgCase> {};

TEST_P(StaticArgsTest, GivesTheRowsArguments) {
    // Has to come before GetEffectArgList, which takes its numbers from the state and the run at
    // the time of the call.
    world.SetLobby(GetParam().Lobby);
    const auto effects = CardTextHelper::GetEffectList(std::string_view(GetParam().Expression));
    EXPECT_EQ(Texts(CardTextHelper::GetEffectArgList(effects, GetParam().IsStat)), GetParam().Args);
}

// In a run, attack 9 adds 3 to an attack term and defence 6 adds 2 to a 방어 buff, so 4 becomes 7
// and 5 becomes 7. 약자멸시 raises its 9 by 50% and cuts 13.5 to 13. 버프(약점,2+50%) adds half of the
// defence: 2 + 3 = 5. 동귀어진(50%) takes 20 of 40 current hit points and then adds 3. 고정피해 with 1% of
// 50 would fall below one and is raised to 1. In the lobby 10연격 and 연속고정피해 fit a maximum of 80,
// giving 40 for 50% and 16 for 20%.
INSTANTIATE_TEST_SUITE_P(
    Rows, StaticArgsTest,
    testing::Values(
        ArgCase{"AttackAndDrawWithStat", "일반공격(6)&카드드로우(1)", false, true, {"9", "1"}},
        ArgCase{"AttackAndDrawBase", "일반공격(6)&카드드로우(1)", false, false, {"6", "1"}},
        ArgCase{"StackAttack", "스택공격(4)", false, true, {"7"}},
        ArgCase{"ContemptWeak", "약자멸시(6,약점,50%)", false, true, {"9", "약점", "13"}},
        ArgCase{"MoreMoreGood", "다다익선", false, true, {"3", "6"}},
        ArgCase{"CountAttackRun", "연속공격(20,3)", false, true, {"20", "3"}},
        ArgCase{"CountAttackLobby", "연속공격(20,3)", true, false, {"22", "3"}},
        ArgCase{"WholeBodyCountsAttackCards", "혼신의타격(5)", false, true, {"5", "2"}},
        ArgCase{"TenCountLobby", "10연격(3,최대체력50%)", true, false, {"3", "40"}},
        ArgCase{"TenCountRun", "10연격(3,최대체력50%)", false, true, {"3", "25"}},
        ArgCase{"TenCountWholeCount", "10연격(3,4)", false, false, {"3", "4"}},
        ArgCase{"TenCountWithoutArguments", "10연격", false, true, {}},
        ArgCase{"BuffPlain", "버프(약점,2)", false, true, {"2"}},
        ArgCase{"BuffPercentRun", "버프(약점,2+50%)", false, true, {"5"}},
        ArgCase{"BuffPercentWithoutStat", "버프(약점,2+50%)", false, false, {"2"}},
        ArgCase{"BuffPercentLobby", "버프(약점,2+50%+1)", true, false, {"8"}},
        ArgCase{"BuffThirdWholeArgument", "버프(약점,2,3)", false, true, {"2", "3"}},
        ArgCase{"DefenceBuff", "내버프(방어,5)", false, true, {"7"}},
        ArgCase{"Asceticism", "버프(고행,1,10)", false, true, {"5", "10", "10"}},
        ArgCase{"BloodyBless", "버프(핏빛축복,3,20)", false, true, {"3", "20", "10", "20"}},
        ArgCase{"HardMarch", "버프(강행군,1,10)", false, true, {"5", "10", "10"}},
        ArgCase{"HolyNecklace", "버프(홀리네크리스,30)", false, true, {"30", "15"}},
        ArgCase{"Energy", "에너지(2)", false, true, {"2"}},
        ArgCase{"SelectCounts", "카드선택버리기(1,2)", false, true, {"1", "2"}},
        ArgCase{"HPConsumeZero", "체력소모(0)", false, true, {"0"}},
        ArgCase{"HPConsumeMaxHp", "체력소모(최대체력10%)", false, true, {"10", "5"}},
        ArgCase{"HPConsumeSmallRaisedToOne", "고정피해(최대체력1%)", false, true, {"1", "1"}},
        ArgCase{"HPConsumeLobby", "체력소모(최대체력10%)", true, true, {"10", "1"}},
        ArgCase{"HPConsumeCount", "연속체력소모(최대체력20%,2)", false, true, {"10", "2"}},
        ArgCase{"HPConsumeCountLobby", "연속고정피해(최대체력20%,2)", true, true, {"16", "2"}},
        ArgCase{"SeparateCollection", "분리수거(abc)", false, true, {"abc"}},
        ArgCase{"SelfDestroy", "동귀어진(50%)", false, true, {"20", "23"}},
        ArgCase{"Muscular", "근육질", false, true, {"0"}},
        ArgCase{"AttackBombWithoutBattle", "타격폭탄(4)", false, true, {"4", "0"}},
        ArgCase{"Propulsion", "추진력", false, true, {"3", "0"}},
        ArgCase{"HealPercent", "회복(10%)", false, true, {"10%", "1"}},
        ArgCase{"HealPlain", "내회복(4)", false, true, {"4"}},
        ArgCase{"Test5WithoutBattle", "test5(2)", false, true, {"3"}},
        ArgCase{"OtherTypeGivesItsTexts", "파워플러스(1,가)", false, true, {"1", "가"}}),
    [](const testing::TestParamInfo<ArgCase>& info) { return std::string(info.param.Name); });

// Without a source the StaticArgs rows give 0 for the bomb's second argument and 3 for test5(2);
// with the counts set here they become 4 and 7.
TEST_F(CardTextTest, BattleCountsReachTheBombAndDefenceTerms) {
    CardTextHelper::BattleSource = [] { return CardTextHelper::BattleCounts{5, 2}; };
    const auto effects = CardTextHelper::GetEffectList(std::string_view("타격폭탄(4)&test5(2)"));
    EXPECT_THAT(Texts(CardTextHelper::GetEffectArgList(effects, true)), testing::ElementsAre("4", "4", "7"));
    // The hook is static, so leaving it set would feed these counts to later tests in the same
    // process. The EXPECT above does not stop the test when it fails, so this line is still
    // reached.
    CardTextHelper::BattleSource = nullptr;
}

TEST_F(CardTextTest, OutsideARunTheStatsAndHitPointsAreThoseOfAnEmptyRun) {
    // Removes only the run. The state is not switched to the lobby and the profile stays, which is
    // why 다다익선 still gets its 3 from the attack stat.
    world.Data()->InGameInfo.reset();
    const auto effects = CardTextHelper::GetEffectList(std::string_view("체력소모(최대체력10%)&다다익선"));
    // MaxHP 0 gives 0, raised to 1; an empty deck counts 0 cards; the attack stat still comes from the profile.
    EXPECT_THAT(Texts(CardTextHelper::GetEffectArgList(effects, true)), testing::ElementsAre("10", "1", "0", "3"));
    // Dereferenced although no run is set, so GetIngameInfo has to return an empty run here and
    // not null.
    EXPECT_TRUE(CardTextHelper::GetIngameInfo()->UserDeckList.empty());
}

// ---- arguments the designers left out or wrote wrongly -----------------------------------------------

struct BadCase {
    const char* Name;
    const char* Expression;
    // Must hold at least one entry, because the test calls front() on it.
    std::vector<std::string> Args;
    const char* Logged; // the argument text named in the log line
};

class MalformedArgsTest : public CardTextTest, public testing::WithParamInterface<BadCase> {};

TEST_P(MalformedArgsTest, CountsAsZeroLogsAndStillShowsTheText) {
    // Only the first argument has a placeholder, so the shown text is compared with Args.front()
    // and later arguments do not appear.
    world.strings.Set("스킬설명_BAD", "설명 {0}");
    const auto effects = CardTextHelper::GetEffectList(std::string_view(GetParam().Expression));
    // For a missing argument Logged is empty and the expected message is this prefix alone.
    const std::string logged = std::string("셋팅 확인 바람 - 문제가 되는 요소 ") + GetParam().Logged;
    EXPECT_EQ(Texts(CardTextHelper::GetEffectArgList(effects, true)), GetParam().Args);
    EXPECT_TRUE(world.log.HasError(logged));

    const std::string shown = CardTextHelper::GetSkillDescOnly("스킬설명_BAD", GetParam().Expression, {}, true);
    EXPECT_EQ(shown, "설명 " + GetParam().Args.front());
    EXPECT_TRUE(world.log.HasError(logged)) << "the description reads the arguments again";
}

// Only the unreadable part counts as zero and the rest is still worked out. 버프(약점,2+x%) keeps its
// 2, 약자멸시 without a percentage adds nothing to its 9, and 동귀어진 without one gives 0 and then 0 + 3.
// 체력소모(최대체력x%) gets 0 hit points, raised to 1, and shows x as its percentage. An attack with an
// unreadable base is the exception: it gives 0 and not the 3 that the stat would add.
INSTANTIATE_TEST_SUITE_P(
    Designs, MalformedArgsTest,
    testing::Values(BadCase{"DrawCountNotANumber", "카드드로우(abc)", {"0"}, "abc"},
                    BadCase{"DrawCountMissing", "카드드로우", {"0"}, ""},
                    BadCase{"EnergyNotANumber", "에너지(x2)", {"0"}, "x2"},
                    BadCase{"BadgeNotANumber", "골드소모(1.5)", {"0"}, "1.5"},
                    BadCase{"SelectSecondMissing", "카드선택소멸(1)", {"1", "0"}, ""},
                    BadCase{"UnclosedParenthesis", "일반공격(", {"0"}, ""},
                    BadCase{"AttackBaseNotANumber", "일반공격(abc)", {"0"}, "abc"},
                    BadCase{"ContemptPercentMissing", "약자멸시(6,약점)", {"9", "약점", "9"}, ""},
                    BadCase{"BuffPercentPartNotANumber", "버프(약점,2+x%)", {"2"}, "x%"},
                    BadCase{"BuffAmountMissing", "버프(약점)", {"0"}, ""},
                    BadCase{"AsceticismP2Missing", "버프(고행,1)", {"0", "0"}, ""},
                    BadCase{"BloodyBlessP2NotANumber", "버프(핏빛축복,3,q)", {"3", "q", "0"}, "q"},
                    BadCase{"HardMarchP2Missing", "버프(강행군,1)", {"0", ""}, ""},
                    BadCase{"HolyNecklaceP1NotANumber", "버프(홀리네크리스,z)", {"z", "0"}, "z"},
                    BadCase{"HPPercentNotANumber", "체력소모(최대체력x%)", {"x", "1"}, "최대체력x%"},
                    BadCase{"SelfDestroyPercentMissing", "동귀어진", {"0", "3"}, ""}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.Name); });

// ---- the static description ------------------------------------------------------------------------

TEST_F(CardTextTest, FormatsTheKeysTextWithTheArguments) {
    // Each effect supplies one argument here, so {0} is the attack and {1} the card count; the
    // list runs on across effects.
    world.strings.Set("스킬설명_S_STRIKE", "피해 {0}, 카드 {1}장");
    EXPECT_EQ(CardTextHelper::GetSkillDescOnly("스킬설명_S_STRIKE", "일반공격(6)&카드드로우(1)", {}, true),
              "피해 9, 카드 1장");
    EXPECT_EQ(CardTextHelper::GetSkillDescOnly("스킬설명_S_STRIKE", "일반공격(6)&카드드로우(1)", {}, false),
              "피해 6, 카드 1장");
}

// No expression skips formatting, so {0} survives as written. An empty expression does format,
// with no arguments, and succeeds because its text has no placeholder.
TEST_F(CardTextTest, NullExpressionGivesTheTextUnformattedAndEmptyOneFormatsWithNothing) {
    world.strings.Set("스킬설명_A", "그대로 {0}");
    world.strings.Set("스킬설명_B", "인자 없음");
    EXPECT_EQ(CardTextHelper::GetSkillDescOnly("스킬설명_A", std::nullopt, {}, true), "그대로 {0}");
    EXPECT_EQ(CardTextHelper::GetSkillDescOnly("스킬설명_B", std::string(), {}, true), "인자 없음");
    EXPECT_FALSE(world.log.HasError("스트링 키 확인바람"));
}

TEST_F(CardTextTest, AFormatFailureIsLoggedWithTheKeyAndShowsTheProblem) {
    // The two effects give two arguments, so {2} has nothing to fill it and formatting fails as a
    // whole.
    world.strings.Set("스킬설명_S_STRIKE", "피해 {0}, 카드 {1}장, {2}");
    const std::string shown =
        CardTextHelper::GetSkillDescOnly("스킬설명_S_STRIKE", "일반공격(6)&카드드로우(1)", {}, true);
    EXPECT_TRUE(world.log.HasError("스트링 키 확인바람 : 스킬설명_S_STRIKE"));
    // The wording of the failure text is left open; it only has to be there and must not be the
    // half-filled sentence.
    EXPECT_FALSE(shown.empty());
    EXPECT_NE(shown, "피해 9, 카드 1장, {2}");
}

// The key contains no placeholder, so the attack's argument leaves no trace in the result.
TEST_F(CardTextTest, AMissingKeyShowsTheKey) {
    EXPECT_EQ(CardTextHelper::GetSkillDescOnly("스킬설명_NONE", "일반공격(6)", {}, true), "스킬설명_NONE");
}

// ---- compare mode ----------------------------------------------------------------------------------

struct CompareCase {
    const char* Name;
    const char* Expression;
    // Id of the card to compare with; its effects come from its row in SkillRows and not from this
    // struct.
    const char* Compared;
    // Has no influence on a compared text: with false, 일반공격(8) still shows 11, the value with
    // stats.
    bool IsStat;
    std::vector<std::string> Args; // as shown; green ones wrapped
};

// Each effect is matched with the first effect of the same type on the other card, and their
// arguments are compared by position. Against S_STRIKE, 카드드로우(3)&카드드로우(1) meets one draw of 1
// twice, so the 3 turns green and the 1 stays plain. Against S_GUARD, 내버프(방어,7,2) shows a green 9
// because the other card has 7, while the 2 has no counterpart and stays plain.
class CompareTest : public CardTextTest, public testing::WithParamInterface<CompareCase> {};

TEST_P(CompareTest, GreensExactlyTheDifferingArguments) {
    // Builds one placeholder for each expected argument, for example {0}|{1}| for two. The bar
    // keeps neighbours apart, so 1 and 11 cannot read the same as 11 and 1.
    std::string text;
    for (size_t i = 0; i < GetParam().Args.size(); ++i) {
        text += "{" + std::to_string(i) + "}|";
    }
    world.strings.Set("스킬설명_C", text);
    std::string expected;
    for (const std::string& arg : GetParam().Args) {
        expected += arg + "|";
    }
    EXPECT_EQ(CardTextHelper::GetSkillDescOnly("스킬설명_C", GetParam().Expression, std::string(GetParam().Compared),
                                               GetParam().IsStat),
              expected);
}

// S_STRIKE is 일반공격(6)&카드드로우(1), S_STRIKE_E 일반공격(8)&카드드로우(1), S_GUARD 내버프(방어,5).
INSTANTIATE_TEST_SUITE_P(
    Cards, CompareTest,
    testing::Values(
        CompareCase{"UpgradedAttackOnly", "일반공격(8)&카드드로우(1)", "S_STRIKE", true, {Green("11"), "1"}},
        CompareCase{"StatTakenAsTrue", "일반공격(8)&카드드로우(1)", "S_STRIKE", false, {Green("11"), "1"}},
        CompareCase{"SameNumbersStayPlain", "일반공격(6)&카드드로우(1)", "S_STRIKE", true, {"9", "1"}},
        CompareCase{"TypeTheOtherLacksStaysPlain", "일반공격(6)&에너지(2)", "S_STRIKE_E", true, {Green("9"), "2"}},
        CompareCase{"FirstOfTheTypeIsCompared", "카드드로우(3)&카드드로우(1)", "S_STRIKE", true, {Green("3"), "1"}},
        CompareCase{"ArgumentsWithoutCounterpartArePlain", "내버프(방어,7,2)", "S_GUARD", true, {Green("9"), "2"}}),
    [](const testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.Name); });

// An uncompared text keeps its numbers and has no colour. S_LOST does have a row with 일반공격(7), so
// if it were compared the 11 would differ from its 10 and turn green.
TEST_F(CardTextTest, ACompareCardWithoutRowOrGradeDrawsUncompared) {
    world.strings.Set("스킬설명_C", "{0}|{1}");
    // No row at all.
    EXPECT_EQ(CardTextHelper::GetSkillDescOnly("스킬설명_C", "일반공격(8)&카드드로우(1)", std::string("S_NONE"), true),
              "11|1");
    // A character card missing from the deck list has no grade.
    EXPECT_EQ(CardTextHelper::GetSkillDescOnly("스킬설명_C", "일반공격(8)&카드드로우(1)", std::string("S_LOST"), true),
              "11|1");
    EXPECT_TRUE(world.log.HasError("not found character decklist : S_LOST"));
}

// ---- the marker splitter and the equipment line ----------------------------------------------------

struct SplitCase {
    const char* Name;
    std::string Text;
    const char* Start;
    const char* End;
    // False means a piece runs up to the next start marker, and those cases pass an empty End.
    bool UseEnd;
    std::vector<std::string> Pieces;
};

// Needs no World, since Parse works only on the strings it is given.
class SplitterTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitterTest, Splits) {
    EXPECT_EQ(CardTextHelper::Parse(GetParam().Text, GetParam().Start, GetParam().End, GetParam().UseEnd),
              GetParam().Pieces);
}

// With an end marker, a piece that is never closed is dropped. Without one, the last piece is cut
// to the length of the first, measured before trimming: in #a #bb#cdef the first piece is a plus a
// blank, two characters, so cdef becomes cd. Length counts characters and not bytes, so 다라마 is cut
// to 다라. A last piece that is already shorter is kept whole, and a single piece has no earlier one
// to measure by and is cut at 200.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitterTest,
    testing::Values(SplitCase{"StartAndEnd", "x[ a ][b]y", "[", "]", true, {"a", "b"}},
                    SplitCase{"UnclosedPieceDropped", "[a] [b", "[", "]", true, {"a"}},
                    SplitCase{"NoStartMarker", "abc", "[", "]", true, {}},
                    SplitCase{"Empty", "", "[", "]", true, {}},
                    SplitCase{"LastPieceAsLongAsTheFirst", "#ab#cdef", "#", "", false, {"ab", "cd"}},
                    SplitCase{"LastPieceAsLongAsTheUntrimmedFirst", "#a #bb#cdef", "#", "", false, {"a", "bb", "cd"}},
                    SplitCase{"KoreanCountedByCharacter", "#가나#다라마", "#", "", false, {"가나", "다라"}},
                    SplitCase{"ShortLastPieceKeepsAll", "#abc#d", "#", "", false, {"abc", "d"}},
                    SplitCase{"OnlyPieceTakes200", "#" + std::string(250, 'z'), "#", "", false,
                              {std::string(200, 'z')}},
                    SplitCase{"OnlyPieceShorterThan200", "# 가나다 ", "#", "", false, {"가나다"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.Name); });

// Zero and negative stats are left out along with their labels. The blank belongs to the attack
// and defence entries and not to luck, so the text ends in a blank when defence comes last and has
// none after luck.
TEST(EquipStatString, ShowsOnlyPositiveStats) {
    Qorvel::UserEquipment piece;
    piece.Atk = 5;
    piece.Defence = 0;
    piece.Luck = 2;
    EXPECT_EQ(CardTextHelper::GetEquipStatString(piece), "공격력 : 5 운 : 2");
    piece.Defence = 3;
    piece.Luck = -1;
    EXPECT_EQ(CardTextHelper::GetEquipStatString(piece), "공격력 : 5 수비력 : 3 ");
    // A default piece has no positive stat, so the result is an empty string without labels or
    // blanks.
    piece = {};
    EXPECT_EQ(CardTextHelper::GetEquipStatString(piece), "");
}

} // namespace
