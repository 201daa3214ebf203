// Live card texts in battle: attack values through the player's damage preview against the acting combatant
// and the target, coloured when the preview changed them, and the values read from the combatants.

#include "game/cards/CardTextHelper.h"

#include "game/battle/views/PlayerInfo.h"
#include "game/cards/CardTestWorld.h"

#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Flattens the argument list to plain strings through ArgText, so that one vector comparison
// checks the values, their order and their colour tags together.
std::vector<std::string> Texts(const CardTextHelper::ArgList& args) {
    std::vector<std::string> texts;
    for (const CardTextHelper::Arg& arg : args) {
        texts.push_back(CardTextHelper::ArgText(arg));
    }
    return texts;
}

using Strings = std::vector<std::string>;

class CardTextLiveTest : public testing::Test {
protected:
    // The world member is constructed before SetUp runs, so its tables and strings are in place
    // when the two combatants are created.
    void SetUp() override {
        me = engine::SceneObject::Create("Me")->AddComponent<PlayerInfo>();
        // The share cases rest on these two numbers: 10% of the maximum 50 is 5, 50% of the
        // maximum is 25, and 50% of the current 40 is 20.
        me->_MaxHP = 50;
        me->_CurHP = 40;
        target = engine::SceneObject::Create("Target")->AddComponent<PlayerInfo>();
        target->_index = 1;
    }
    // A null who falls back to me, so this helper cannot express a missing acting combatant; a
    // test of that has to call GetArgsList itself.
    CardTextHelper::ArgList Live(const std::string& expression, int customAtk = 0, int stack = 0,
                                 const PlayerInfo* who = nullptr) {
        return CardTextHelper::GetArgsList("스킬설명_S_STRIKE", expression, who ? who : me, target, "S_STRIKE", 1,
                                           customAtk, stack);
    }
    // The map is keyed by buff id, so giving the same buff twice replaces the first entry instead
    // of stacking it.
    void GiveBuff(Qorvel::BuffId id, int turns) {
        Qorvel::BuffInfo buff;
        buff.BuffId = id;
        buff.TurnCount = turns;
        me->_BuffMap.insert_or_assign(id, buff);
    }

    cardtest::World world; // attack 9, defence 6, run hit points 40 of 50
    PlayerInfo* me = nullptr;
    PlayerInfo* target = nullptr;
};

// Args holds the expected texts in placeholder order. A value without a colour tag also states
// that the preview left it equal to its base.
struct LiveCase {
    const char* Name;
    const char* Expression;
    Strings Args;
};

class LiveArgsTest : public CardTextLiveTest, public testing::WithParamInterface<LiveCase> {};

TEST_P(LiveArgsTest, LiveArgumentsOfOneExpression) {
    EXPECT_EQ(Texts(Live(GetParam().Expression)), GetParam().Args);
}

// The normal attack shows 9 and not the written 6, while the counted attack keeps its written 5. A
// consumption of 0 is raised to 1. Shares list the percentage first and the resolved hit points
// second, as in 10 and 5 for a tenth of 50. An expression with no rule of its own, the last case,
// passes its parts through unchanged.
INSTANTIATE_TEST_SUITE_P(Expressions, LiveArgsTest,
                         testing::Values(LiveCase{"AttackAndDraw", "일반공격(6)&카드드로우(1)", {"9", "1"}},
                                         LiveCase{"CountedAttack", "연속공격(5,3)", {"5", "3"}},
                                         LiveCase{"HpConsumeZeroIsOne", "체력소모(0)", {"1"}},
                                         LiveCase{"HpConsumeShare", "체력소모(최대체력10%)", {"10", "5"}},
                                         LiveCase{"HealShare", "회복(10%)", {"10%", "5"}},
                                         LiveCase{"Muscular", "근육질", {"0"}},
                                         LiveCase{"SelfDestroy", "동귀어진(50%)", {"20", "23"}},
                                         LiveCase{"DefenceBuff", "내버프(방어,5)", {"7"}},
                                         LiveCase{"OtherBuff", "버프(약점,2,3)", {"2", "3"}},
                                         LiveCase{"Select", "카드선택버리기(1,2)", {"1", "2"}},
                                         LiveCase{"TenCountInRun", "10연격(3,최대체력50%)", {"3", "25"}},
                                         LiveCase{"EveryOther", "정화(독,2)", {"독", "2"}}),
                         [](const testing::TestParamInfo<LiveCase>& info) { return std::string(info.param.Name); });

// Both ways of having nothing to resolve, no acting combatant and no expression, give an empty
// list instead of a crash or a default value.
TEST_F(CardTextLiveTest, WithoutAnActingCombatantThereAreNoArguments) {
    EXPECT_TRUE(
        CardTextHelper::GetArgsList("k", std::string("일반공격(6)"), nullptr, target, "S_STRIKE", 1, 0, 0).empty());
    EXPECT_TRUE(CardTextHelper::GetArgsList("k", std::nullopt, me, target, "S_STRIKE", 1, 0, 0).empty());
}

TEST_F(CardTextLiveTest, APreviewAboveTheBaseIsGreenAndEqualIsBare) {
    // The custom attack of 2 lifts 9 to 11, which is above the base and therefore tagged green.
    EXPECT_EQ(Texts(Live("일반공격(6)", 2)), (Strings{"<color=#33FF33>11</color>"})) << "the card's own attack value";
    // The stack of 4 lifts 9 to 13 here; the next expectation passes the same stack to a normal
    // attack and gets the bare 9.
    EXPECT_EQ(Texts(Live("스택공격(6)", 0, 4)), (Strings{"<color=#33FF33>13</color>"}));
    EXPECT_EQ(Texts(Live("일반공격(6)", 0, 4)), (Strings{"9"})) << "the stack counts only for a stack attack";
}

TEST_F(CardTextLiveTest, CorrodedDefenceIsRedAndLeatherArmourAddsOnlyToDefenceCards) {
    GiveBuff(Qorvel::BuffId::Corrosion, 1);
    // The product is 5.95 and is cut to 5, not rounded to 6. It lies below the base 7, hence the
    // red tag.
    EXPECT_EQ(Texts(Live("내버프(방어,5)")), (Strings{"<color=#FF3333>5</color>"})) << "7 x 85 / 100";
    // Corrosion has to go first, or its reduction would hide whether the armour added anything.
    me->_BuffMap.clear();
    GiveBuff(Qorvel::BuffId::LeatherArmor, 2);
    EXPECT_EQ(Texts(Live("내버프(방어,5)")), (Strings{"7"})) << "S_STRIKE is no defence card";
}

TEST_F(CardTextLiveTest, CombatantValuesComeFromTheActingView) {
    me->_totalDamageinBattle = 12;
    // Only the maximum drops to 9 while the current hit points stay at 40, so the shares below can
    // only come out small if they are taken from the maximum: 10% of 9 is 0.9 and shows as 1, and
    // 50% of 9 is cut to 4.
    me->_MaxHP = 9;
    EXPECT_EQ(Texts(Live("근육질")), (Strings{"12"}));
    EXPECT_EQ(Texts(Live("추진력")), (Strings{"15", "12"}));
    EXPECT_EQ(Texts(Live("체력소모(최대체력10%)")), (Strings{"10", "1"})) << "fewer than 10 hit points";
    EXPECT_EQ(Texts(Live("내버프(고행,1,50)")), (Strings{"4", "50"}));
}

TEST_F(CardTextLiveTest, TheAttackValueStringIsTheLiveList) {
    // Despite its name the call returns a list, and the list covers the whole expression: the draw
    // count 2 after the ampersand follows the attack's 5 and 3.
    EXPECT_EQ(Texts(CardTextHelper::GetCardAttackValueString("k", std::string("연속공격(5,3)&카드드로우(2)"), me,
                                                             target, "S_STRIKE", 1, 0, 0)),
              (Strings{"5", "3", "2"}));
}

TEST_F(CardTextLiveTest, TheLiveDescriptionIsFormattedWithTheLiveArguments) {
    // The placeholders count through the joined expression, so {0} takes the attack value and {1}
    // the draw count of the second part.
    world.strings.Set("스킬설명_S_STRIKE", "피해 {0}, 카드 {1}장");
    EXPECT_EQ(CardTextHelper::GetSkillDesc("스킬설명_S_STRIKE", std::string("일반공격(6)&카드드로우(1)"), me, target,
                                           "S_STRIKE", 1, 0, 0),
              "피해 9, 카드 1장");
    // An empty expression still returns the stored text, with its placeholders visible, so a
    // caller gets a description either way.
    EXPECT_EQ(CardTextHelper::GetSkillDesc("스킬설명_S_STRIKE", std::string(""), me, target, "S_STRIKE", 1, 0, 0),
              "피해 {0}, 카드 {1}장")
        << "an empty expression leaves the text unformatted";
}

TEST_F(CardTextLiveTest, ATextTheArgumentsCannotFillIsReported) {
    // The single attack yields one argument, index 0, so {3} has nothing to take.
    world.strings.Set("스킬설명_S_STRIKE", "피해 {0} {3}");
    const std::string shown =
        CardTextHelper::GetSkillDesc("스킬설명_S_STRIKE", std::string("일반공격(6)"), me, target, "S_STRIKE", 1, 0, 0);
    EXPECT_TRUE(world.log.HasError("스트링 키 확인바람 : 스킬설명_S_STRIKE"));
    // This rules out a half-filled text, where {0} is replaced and {3} left standing; it does not
    // fix what is shown instead.
    EXPECT_NE(shown, "피해 9 {3}");
}

} // namespace
