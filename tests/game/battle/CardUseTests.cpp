// The local check before a play with its toasts, the play's request, the predicted piles with their counters, and
// a play the server refuses.

#include "HandTestWorld.h"

#include "game/battle/views/PlayerInfo.h"
#include "ui/FakeStrings.h"

#include "engine/Time.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using battletest::HandCard;
using battletest::HandWorld;
using battletest::json;
using battletest::Named;

// One play against one arranged battle. Card is the id of a card in Hand, and Arrange may be null
// when the dealt hand alone decides the outcome.
struct RuleCase {
    const char* Name;
    std::vector<HandCard> Hand;
    std::function<void(Battle2&)> Arrange;
    int Card;
    std::string Key; // empty: allowed
    // The selection fields default to a plain play, so only the cases about choosing other cards
    // need to name them.
    bool SelectSequence = false;
    int SelectMin = 0;
};

// Turns default to 1, but a case may pass 0 to have the buff present in the map with no turns
// left.
void Buff(PlayerInfo* who, Qorvel::BuffId id, int turns = 1) {
    Qorvel::BuffInfo buff;
    buff.BuffId = id;
    buff.TurnCount = turns;
    who->_BuffMap.insert_or_assign(id, buff);
}

// Writes into the shared run record, so InGameInfo must already exist; the cases call this from
// Arrange, which runs after Begin.
void Badges(int badges) {
    ClientGlobalData::Instance()->InGameInfo->IngameBadge = badges;
}

// Count is left at the record's default, which the first-use snack test below relies on.
void Snack(Battle2& b, const std::string& id) {
    Qorvel::UserInstanceBuffInfo snack;
    snack.InstanceBuffId = id;
    b.Player()->_userInstanceBuffList.push_back(snack);
}

// The braces give a card's id and skill; cases that need them add the cost third and the
// durability fourth.
const std::vector<HandCard> TwoStrikes{{1, "C1_STRIKE"}, {2, "C1_STRIKE"}};

class RuleTest : public HandWorld, public testing::WithParamInterface<RuleCase> {
protected:
    // The toasts are compared by key: no string table answers for them, whatever an earlier test loaded.
    uitest::FakeStrings strings;
};

TEST_P(RuleTest, TheFirstFailingRuleRefusesWithItsToast) {
    const RuleCase& c = GetParam();
    Begin();
    // The hand is dealt before Arrange because some cases change a dealt card's record or aim at a
    // monster of the running battle.
    Deal(c.Hand);
    if (c.Arrange) {
        c.Arrange(*battle);
    }
    const bool allowed = battle->AvaliableUseSkill(View(c.Card), true, c.SelectSequence, c.SelectMin, 0);
    // The key decides both expectations: an empty one demands that the play is allowed and that no
    // toast appears, any other demands a refusal with exactly that toast.
    EXPECT_EQ(allowed, c.Key.empty());
    EXPECT_EQ(Toast(), c.Key);
}

// The paired cases mark the borders. With the rule card in hand three plays block and two do not.
// A cost of 9999 passes with no energy, while a cost of -1 is refused as unusable before energy is
// compared. Focus refuses even with 0 turns left. The hand count of three includes the played
// card, but a selection of two does not: a hand of two offers one other card and is refused, a
// hand of three offers two and passes.
INSTANTIATE_TEST_SUITE_P(
    Rules, RuleTest,
    testing::Values(
        RuleCase{"RuleComplianceAfterThreePlays", {{1, "C1_STRIKE"}, {2, "C1_RULE", 0}},
                 [](Battle2& b) { Battle2TestAccess::SetSkillCardUseCount(b, 3); }, 1, "토스트_규칙준수"},
        RuleCase{"RuleComplianceAfterTwoPlaysAllows", {{1, "C1_STRIKE"}, {2, "C1_RULE", 0}},
                 [](Battle2& b) { Battle2TestAccess::SetSkillCardUseCount(b, 2); }, 1, ""},
        RuleCase{"ParalysisStopsAttacks", TwoStrikes,
                 [](Battle2& b) { Buff(b.Player(), Qorvel::BuffId::ParalysisShot); }, 1, "토스트_마비침"},
        RuleCase{"NoDefenceStopsDefence", {{1, "C1_GUARD"}, {2, "C1_STRIKE"}},
                 [](Battle2& b) { Buff(b.Player(), Qorvel::BuffId::NoDefence); }, 1, "토스트_수비불가"},
        RuleCase{"NoDefenceLeavesAttacks", {{1, "C1_GUARD"}, {2, "C1_STRIKE"}},
                 [](Battle2& b) { Buff(b.Player(), Qorvel::BuffId::NoDefence); }, 2, ""},
        RuleCase{"FocusWithoutTurnsLeft", TwoStrikes,
                 [](Battle2& b) { Buff(b.Player(), Qorvel::BuffId::FocusTarget, 0); }, 1, "토스트_주시"},
        RuleCase{"NegativeCostBeforeEnergy", {{1, "C1_STRIKE", -1}, {2, "C1_STRIKE"}},
                 [](Battle2& b) { b.SetMana(0); }, 1, "토스트_사용불가"},
        RuleCase{"CostAboveEnergy", {{1, "C1_SPECIAL", 2}, {2, "C1_STRIKE"}}, [](Battle2& b) { b.SetMana(1); }, 1,
                 "토스트_마나부족"},
        RuleCase{"AllEnergyCardWithNone", {{1, "C1_STRIKE", 9999}, {2, "C1_STRIKE"}}, [](Battle2& b) { b.SetMana(0); },
                 1, ""},
        RuleCase{"DontTouchUnderThePointer", TwoStrikes,
                 [](Battle2& b) {
                     // The buff and the pointer have to be on the same monster, since the rule
                     // asks about the one currently selected and not about the whole field.
                     PlayerInfo* monster = b.FindPlayerInfo(1);
                     Buff(monster, Qorvel::BuffId::DontTouch);
                     b.SetSelectedTarget(monster);
                 },
                 1, "토스트_때리지마"},
        RuleCase{"NotMarkedUsable", TwoStrikes, [](Battle2& b) { b.GetSkillCardInfo(1)->_isAvailableUse = false; }, 1,
                 "토스트_사용불가"},
        RuleCase{"HandCountThreeWithTwo", {{1, "C1_CROWD"}, {2, "C1_STRIKE"}}, nullptr, 1, "토스트_사용불가"},
        RuleCase{"HandCountThreeWithThree", {{1, "C1_CROWD"}, {2, "C1_STRIKE"}, {3, "C1_STRIKE"}}, nullptr, 1, ""},
        RuleCase{"SpendBadgeShort", {{1, "C1_GOLD"}, {2, "C1_STRIKE"}}, [](Battle2&) { Badges(20); }, 1,
                 "토스트_뱃지부족"},
        RuleCase{"SpendBadgeCovered", {{1, "C1_GOLD"}, {2, "C1_STRIKE"}}, [](Battle2&) { Badges(30); }, 1, ""},
        RuleCase{"CurseWithGoldSnackShort", {{1, "CURSE_DOUBT", 0}, {2, "C1_STRIKE"}},
                 [](Battle2& b) {
                     // The snack is what makes a curse cost badges: 4 are too few with it, while
                     // the next case plays the same card with 0 badges and no snack.
                     Snack(b, "snack_curse_gold");
                     Badges(4);
                 },
                 1, "토스트_뱃지부족"},
        RuleCase{"CurseWithoutSnackIgnoresBadges", {{1, "CURSE_DOUBT", 0}, {2, "C1_STRIKE"}},
                 [](Battle2&) { Badges(0); }, 1, ""},
        RuleCase{"SelectionNeedsTwoOthers", {{1, "C1_DISCARD"}, {2, "C1_STRIKE"}}, nullptr, 1, "토스트_선택불가", true,
                 2},
        RuleCase{"SelectionWithEnoughOthers", {{1, "C1_DISCARD"}, {2, "C1_STRIKE"}, {3, "C1_STRIKE"}}, nullptr, 1, "",
                 true, 2}),
    Named<RuleCase>);

TEST_F(HandWorld, GlowsAskTheCheckSilently) {
    Begin();
    Deal({{1, "C1_SPECIAL", 2}, {2, "C1_STRIKE"}});
    battle->SetMana(1);
    // Card 1 starts dark, so the later check shows that SetUseEffect did not light it: its cost of
    // 2 exceeds the energy of 1.
    View(1)->SetActivateEffect(false, false);
    View(1)->SetUseEffect();
    View(2)->SetUseEffect();
    EXPECT_EQ(Toast(), "") << "a glow never toasts";
    EXPECT_FALSE(View(1)->_goEffActivation->ActiveSelf());
    EXPECT_TRUE(View(2)->_goEffActivation->ActiveSelf());
}

// Body is the complete expected request, so an extra or missing field fails the comparison as
// well.
struct SendCase {
    const char* Name;
    std::string Skill;
    bool Target;
    json Body;
};

class SendTest : public HandWorld, public testing::WithParamInterface<SendCase> {};

TEST_P(SendTest, APlaySendsOneRequestNamingTheCardAndItsTarget) {
    Begin();
    Deal({{4, GetParam().Skill}, {5, "C1_STRIKE"}});
    if (GetParam().Target) {
        // The aim must be set before the play, because the request takes its target from it:
        // combatant 2 becomes targetPivot 2, and without an aim the field is 0.
        battle->SetAimedTarget(battle->FindPlayerInfo(2));
    }
    battle->UseSkillCard(4);
    // Checked before any pumping, so the count and the hand must change from the local prediction
    // and not from a server answer.
    EXPECT_EQ(battle->SkillCardUseCount(), 1);
    EXPECT_EQ(HandIds(), std::vector<int>{5}) << "the card left the hand at once";
    // An assertion and not an expectation, because the next line reads element 0 of the request
    // list and must not run when it is empty.
    ASSERT_TRUE(Pump([&] { return server.Requests("battle/use-skillcard").size() == 1; }));
    EXPECT_EQ(Bodies("battle/use-skillcard")[0], GetParam().Body);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SendTest,
    testing::Values(
        SendCase{"AutoCard", "C1_GUARD", false, json{{"triggerIndex", 0}, {"skillCardIndex", 4}, {"targetPivot", 0}}},
        SendCase{"TargetedCard", "C1_STRIKE", true,
                 json{{"triggerIndex", 0}, {"skillCardIndex", 4}, {"targetPivot", 2}}}),
    Named<SendCase>);

TEST_F(HandWorld, ARefusedLocalCheckSendsNothingAndLeavesTheCardInTheHand) {
    Begin();
    Deal({{1, "C1_SPECIAL", 2}, {2, "C1_STRIKE"}});
    battle->SetMana(1);
    // The cost of 2 against an energy of 1 fails the local check, so neither the hand nor the play
    // count may move.
    battle->UseSkillCard(1);
    EXPECT_EQ(Toast(), "토스트_마나부족");
    EXPECT_EQ(HandIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(DragOf(1)->_cardState, CardState::Hand);
    EXPECT_EQ(battle->SkillCardUseCount(), 0);
    // Requests arrive only while frames are pumped, so the list is given 20 frames in which a
    // stray one could show up before it is checked for being empty.
    PumpFrames(20);
    EXPECT_TRUE(server.Requests("battle/use-skillcard").empty());
}

// Grave and Vanish are the counts after the play. Both are 0 for a card that reaches neither pile.
struct PileCase {
    const char* Name;
    HandCard Card;
    int Grave;
    int Vanish;
};

class PileTest : public HandWorld, public testing::WithParamInterface<PileCase> {};

TEST_P(PileTest, ThePlayedCardFliesToItsPredictedPile) {
    Begin();
    // Card 9 is a bystander that must remain, so the final hand check catches a play that removes
    // too much.
    Deal({GetParam().Card, {9, "C1_STRIKE"}});
    // Taken before the play, because no pile prediction may touch the deck counter.
    const int deck = battle->ShownPileCount(Battle2::Pile::Deck);
    battle->UseSkillCard(GetParam().Card.Id);
    // The counters rise on landing and not on the play, so the flight must finish before they are
    // read.
    Settle(2);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Grave), GetParam().Grave);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Vanish), GetParam().Vanish);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Deck), deck);
    EXPECT_EQ(page->TextGraveCount()->GetText(), std::to_string(GetParam().Grave));
    EXPECT_EQ(page->TextVanishCount()->GetText(), std::to_string(GetParam().Vanish));
    // The card is remembered as used whichever pile it goes to, even when no counter moves.
    EXPECT_EQ(battle->UsedThisTurn(), std::vector<int>{GetParam().Card.Id});
    EXPECT_EQ(HandIds(), std::vector<int>{9});
}

// A durability of 1 is used up by this play and sends the card to the vanish pile, while 2 leaves
// one use and the card goes to the used pile like a plain one.
INSTANTIATE_TEST_SUITE_P(Cards, PileTest,
                         testing::Values(PileCase{"PlainToUsed", {1, "C1_GUARD"}, 1, 0},
                                         PileCase{"VanishOption", {1, "C1_SPECIAL", 2}, 0, 1},
                                         PileCase{"LastDurability", {1, "C1_DURABLE", 1, 1}, 0, 1},
                                         PileCase{"DurabilityLeft", {1, "C1_DURABLE", 1, 2}, 1, 0},
                                         PileCase{"ForeverLeavesEveryCounter", {1, "C1_FOREVER", 0}, 0, 0}),
                         Named<PileCase>);

TEST_F(HandWorld, AFirstUseSnackWithoutCountsSendsThePlayToTheVanishPile) {
    Begin();
    Deal({{1, "C1_GUARD"}, {2, "C1_STRIKE"}});
    // The same guard card lands in the used pile in the cases above, so the snack alone accounts
    // for the other pile here.
    Snack(*battle, "snack_twice_vanish");
    battle->UseSkillCard(1);
    Settle(2);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Vanish), 1);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Grave), 0);
}

TEST_F(HandWorld, TheUsedCounterRisesWhenTheCardLands) {
    Begin();
    Deal({{1, "C1_GUARD"}, {2, "C1_STRIKE"}});
    // A long flight keeps the landing clearly apart from the play, so a counter that rose at once
    // would miss the expected time by far.
    hand->graveDuration = 0.5f;
    const float start = engine::Time::CurrentTime();
    battle->UseSkillCard(1);
    // Negative means not landed yet. If the card does not land within 128 frames the value stays
    // -1 and the comparison at the end fails instead of the loop running on.
    float landed = -1;
    for (int frame = 0; frame < 128 && landed < 0; ++frame) {
        // One frame at a time, since the landing can only be noticed between frames; the tolerance
        // at the end allows for that granularity.
        Run(1);
        if (battle->ShownPileCount(Battle2::Pile::Grave) == 1) {
            landed = engine::Time::CurrentTime() - start;
        }
    }
    // The 0.05 s turn toward the pile, then the flight itself.
    EXPECT_NEAR(landed, 0.55f, 3.0f / 64);
}

TEST_F(HandWorld, ARefusedPlayComesBackAsANewViewAndTheCountersFollowTheListsASecondLater) {
    Begin();
    Deal({{1, "C1_GUARD"}, {2, "C1_STRIKE"}});
    // These are the sizes of the battle's own lists, deck 4 and used 2, which the shown counters
    // must match after the refusal.
    Battle2TestAccess::SetPileSizes(*battle, 4, 2);
    battle->UseSkillCard(1);
    EXPECT_EQ(battle->SkillCardUseCount(), 1);
    // The refusal lists both cards although card 2 never left the hand, so only the missing card 1
    // may be added.
    Dispatch(battletest::Envelope("CancelUseSkillCard",
                                  {{"HandCardList", battletest::Records({{1, "C1_GUARD"}, {2, "C1_STRIKE"}})}}));
    EXPECT_EQ(Toast(), "토스트_사용불가상황");
    // The returned card joins at the right end, behind card 2, and does not go back to its former
    // place.
    EXPECT_EQ(HandIds(), (std::vector<int>{2, 1}));
    EXPECT_EQ(DragOf(1)->_cardState, CardState::Hand);
    EXPECT_TRUE(View(1)->_isAvailableUse);
    EXPECT_EQ(battle->SkillCardUseCount(), 0) << "the refused play is given back";
    // Just over the one-second delay. The used counter then reads 2 and not 3, so the landing
    // predicted for the refused play leaves no trace.
    Settle(1.1f);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Deck), 4);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Grave), 2);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Vanish), 0);
    EXPECT_EQ(page->TextDeckCount()->GetText(), "4");
    EXPECT_EQ(page->TextGraveCount()->GetText(), "2");
}

TEST_F(HandWorld, AGivenBackPlayKeepsTheRuleComplianceCheckFair) {
    Begin();
    Deal({{1, "C1_GUARD"}, {2, "C1_RULE", 0}, {3, "C1_STRIKE"}});
    // Three plays would block card 3 while the rule card is in hand. The refusal takes one back,
    // and at 2 the check allows it again.
    Battle2TestAccess::SetSkillCardUseCount(*battle, 3);
    Dispatch(battletest::Envelope("CancelUseSkillCard", {{"HandCardList", battletest::Records({{1, "C1_GUARD"}})}}));
    EXPECT_EQ(battle->SkillCardUseCount(), 2);
    EXPECT_TRUE(battle->AvaliableUseSkill(View(3), false, false, 0, 0));
    // A refusal with no play to give back, here even with an empty card list, must leave the count
    // at 0.
    Battle2TestAccess::SetSkillCardUseCount(*battle, 0);
    Dispatch(battletest::Envelope("CancelUseSkillCard", {{"HandCardList", json::array()}}));
    EXPECT_EQ(battle->SkillCardUseCount(), 0) << "never below 0";
}

} // namespace
