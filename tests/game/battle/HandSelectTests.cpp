// Select mode: the tap rule, the row, the texts and controls, the confirm requests and the results of discard and
// enchant selections.

#include "HandTestWorld.h"

#include "data/tables/TableString.h"
#include "game/battle/views/PlayerInfo.h"

#include <gtest/gtest.h>

namespace {

using battletest::HandCard;
using battletest::Envelope;
using battletest::HandWorld;
using battletest::json;

// Exercises choosing cards from the hand, from the opening of select mode to the requests and the
// result. A test begins a battle, deals a hand and opens the mode in one of three ways: directly
// on the hand, by a server event, or through SelectDiscardCard for a card in use. Taps then change
// the row of chosen cards, and OnClickSelectOK sends it. Deal has to come before Tap, which needs
// the card's drag object. Tests that expect worded texts load the string table before the battle
// begins.
class HandSelect : public HandWorld {
protected:
    // A tap is a press followed by twelve frames and no release, so the selection has to react to
    // the press itself.
    void Tap(int id) {
        SkillCardDrag* drag = DragOf(id);
        ASSERT_NE(drag, nullptr);
        drag->PointerDown();
        Run(12);
    }
    // Gives the ids in the order of the row. An empty slot becomes 0 instead of being skipped, so
    // a gap shows up in a comparison: {1, 0} is not {1}.
    std::vector<int> Selected() const {
        std::vector<int> ids;
        for (const auto& card : hand->_selectCards) {
            ids.push_back(card ? card->_index() : 0);
        }
        return ids;
    }
    // A node under a hidden parent counts as not shown, and so does a null node.
    bool Shown(engine::SceneObject* node) const { return node && node->ActiveInHierarchy(); }
    // Card names repeat while instance ids do not, so a choice made by name would pick the wrong
    // card.
    const std::vector<HandCard> Four{{1, "C1_STRIKE"}, {2, "C1_GUARD"}, {3, "C1_STRIKE"}, {4, "C1_GUARD"}};
};

TEST_F(HandSelect, AnExactPairShowsTheButtonAfterTheSecondAndAThirdTapDropsTheOldest) {
    tables->Load<TableString>();
    Begin();
    Deal(Four);
    // The arguments are the minimum, the maximum, what the choice is for, and the instance id of
    // the card in use, with -1 when there is none.
    hand->StartSelectSkillCardProcess(2, 2, SkillCardScrollView::SelectResult::Discard, -1);
    EXPECT_TRUE(Shown(hand->_selectBG));
    EXPECT_TRUE(Shown(hand->_selectExplain));
    EXPECT_TRUE(Shown(hand->_selectArrow));
    EXPECT_FALSE(Shown(hand->_selectBtn));
    // The design texts, filled with the count chosen and the maximum, and with the exact requirement.
    EXPECT_EQ(hand->_selectCardExpress->GetText(), "0/2장 선택");
    EXPECT_EQ(hand->_selectExplain->GetComponentInChildren<engine::Text>(true)->GetText(), "카드 2장을 고르세요.");

    Tap(1);
    EXPECT_EQ(Selected(), std::vector<int>{1});
    // One card of two: the hint and the arrow go with the first choice, but the button waits for
    // the minimum.
    EXPECT_FALSE(Shown(hand->_selectExplain));
    EXPECT_FALSE(Shown(hand->_selectArrow));
    EXPECT_FALSE(Shown(hand->_selectBtn));
    Tap(2);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(Shown(hand->_selectBtn));
    EXPECT_EQ(hand->_selectCardExpress->GetText(), "2/2장 선택");
    // The row already holds its maximum of 2, so card 3 pushes out card 1, the first one chosen:
    // {1, 2} becomes {2, 3}. The count is 2 again and the button is still there.
    Tap(3);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3})) << "the oldest left";
    EXPECT_TRUE(Shown(hand->_selectBtn));
    EXPECT_FLOAT_EQ(DragOf(1)->CardTransform()->LocalScale().x, hand->CARD_HAND_SIZE);
    EXPECT_FLOAT_EQ(DragOf(3)->CardTransform()->LocalScale().x, hand->CARD_SELECT_MODE_SIZE);
    // The row: two cards at a third and two thirds between its ends, upright.
    const float left = World(hand->leftPivot).x;
    const float right = World(hand->rightPivot).x;
    // Two cards cut the row into three equal parts, in the order they were chosen. With ends at
    // 100 and 400 they would stand at 200 and 300.
    EXPECT_NEAR(DragOf(2)->Position().x, left + (right - left) / 3, 0.5);
    EXPECT_NEAR(DragOf(3)->Position().x, left + 2 * (right - left) / 3, 0.5);
    EXPECT_NEAR(DragOf(3)->CardTransform()->LocalEulerAngles().z, 0, 0.01);

    Tap(2);
    EXPECT_EQ(Selected(), std::vector<int>{3}) << "a second tap takes a card back";
    EXPECT_FLOAT_EQ(DragOf(2)->CardTransform()->LocalScale().x, hand->CARD_HAND_SIZE);
}

TEST_F(HandSelect, ARangeShowsTheButtonFromTheMinimumOn) {
    Begin();
    Deal(Four);
    hand->StartSelectSkillCardProcess(1, 3, SkillCardScrollView::SelectResult::Discard, -1);
    EXPECT_TRUE(Shown(hand->_selectExplain));
    EXPECT_FALSE(Shown(hand->_selectBtn));
    // With a minimum of 1 the first card already allows confirming, and a second or third card
    // keeps it allowed.
    Tap(1);
    EXPECT_TRUE(Shown(hand->_selectBtn));
    EXPECT_FALSE(Shown(hand->_selectExplain));
    Tap(2);
    EXPECT_TRUE(Shown(hand->_selectBtn));
    Tap(3);
    EXPECT_TRUE(Shown(hand->_selectBtn)) << "at the maximum the controls stay as they were";
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
}

TEST_F(HandSelect, AnEnchantSelectionIgnoresCardsWithoutAnEnchantment) {
    Begin();
    Deal({{1, "C1_STRIKE"}, {2, "C1_GUARD_E"}, {3, "C1_GUARD"}});
    Play(Envelope("EnchantSelectCardCount", {{"SelectCardMinCount", 1}, {"SelectCardMaxCount", 1}}));
    ASSERT_EQ(hand->_selectModeResult, SkillCardScrollView::SelectResult::Enchant);
    // The cover marks a card that cannot be chosen, here the one already enchanted. The tap on
    // card 2 below shows that the card refuses the choice as well as looking gray.
    EXPECT_TRUE(View(2)->_goGray->ActiveSelf());
    EXPECT_FALSE(View(1)->_goGray->ActiveSelf());
    Tap(2);
    EXPECT_TRUE(Selected().empty());
    Tap(3);
    EXPECT_EQ(Selected(), std::vector<int>{3});
    hand->OnClickSelectOK();
    ASSERT_TRUE(Pump([&] { return server.Requests("battle/enchant-select-card").size() == 1; }));
    EXPECT_EQ(Bodies("battle/enchant-select-card")[0], (json{{"CardIds", {3}}}));

    Play(Envelope("EnchantSelectCard", {{"EnchantResultCardIds", {3}}}));
    EXPECT_EQ(View(3)->_Skillcard.Id, "C1_GUARD_E") << "the same instance id, now enchanted";
    EXPECT_EQ(hand->_mode, SkillCardScrollView::CardDragMode::Normal);
    EXPECT_FALSE(View(2)->_goGray->ActiveSelf()) << "covers go with select mode";
}

TEST_F(HandSelect, AnEnchantTheHandCannotSatisfyOpensNothing) {
    Begin();
    Deal({{1, "C1_STRIKE_E"}, {2, "C1_GUARD_E"}});
    // No card in this hand can be enchanted, so there are 0 candidates for a minimum of 1. Opening
    // the mode would leave the player with nothing to choose.
    Play(Envelope("EnchantSelectCardCount", {{"SelectCardMinCount", 1}, {"SelectCardMaxCount", 1}}));
    EXPECT_EQ(hand->_mode, SkillCardScrollView::CardDragMode::Normal);
}

TEST_F(HandSelect, ADiscardCardSendsTheChoiceInOrderThenItsOwnPlayOnceEvenWhenConfirmedTwice) {
    Begin();
    Deal({{7, "C1_DISCARD"}, {1, "C1_STRIKE"}, {2, "C1_GUARD"}, {3, "C1_STRIKE"}});
    // Card 7 is the card in use and asks for one or two others. Its id goes out with the choice,
    // and its own play follows the confirmation.
    battle->SelectDiscardCard(7, 1, 2);
    ASSERT_EQ(hand->_mode, SkillCardScrollView::CardDragMode::Select);
    EXPECT_FALSE(View(7)->Owner()->ActiveSelf()) << "the card in use hides while the player chooses";
    // Card 3 is tapped before card 1, so the request must carry {3, 1}, the order of the taps and
    // not that of the hand.
    Tap(3);
    Tap(1);
    hand->OnClickSelectOK();
    hand->OnClickSelectOK();
    EXPECT_TRUE(View(7)->Owner()->ActiveSelf());
    ASSERT_TRUE(Pump([&] { return server.Requests("battle/use-skillcard").size() == 1; }));
    // The wait above ends at the first play request; the extra frames give a second one, from the
    // repeated confirm, time to appear.
    PumpFrames(30);
    // The full request log is read because the order across two paths matters: the discard has to
    // reach the server before the play. Requests of other kinds are filtered out below.
    const auto all = server.Requests();
    std::vector<std::string> paths;
    for (const auto& request : all) {
        if (request.Path.find("select-card") != std::string::npos || request.Path.find("use-skillcard") != std::string::npos) {
            paths.push_back(request.Path);
        }
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"battle/discard-select-card", "battle/use-skillcard"}));
    EXPECT_EQ(Bodies("battle/discard-select-card")[0], (json{{"SelectIndex", {3, 1}}, {"UseSkillInstanceId", 7}}));
    EXPECT_EQ(Bodies("battle/use-skillcard")[0], (json{{"triggerIndex", 0}, {"skillCardIndex", 7}, {"targetPivot", 0}}));
}

TEST_F(HandSelect, AServerStartedDiscardSendsNoCardInUseAndPlaysNothing) {
    Begin();
    Deal({{1, "C1_STRIKE"}, {2, "C1_GUARD"}});
    hand->StartSelectSkillCardProcess(1, 1, SkillCardScrollView::SelectResult::Discard, -1);
    Tap(2);
    hand->OnClickSelectOK();
    ASSERT_TRUE(Pump([&] { return server.Requests("battle/discard-select-card").size() == 1; }));
    // Nothing can be awaited for a request that must not come, so frames are run before checking
    // that no play was sent.
    PumpFrames(30);
    EXPECT_EQ(Bodies("battle/discard-select-card")[0], (json{{"SelectIndex", {2}}, {"UseSkillInstanceId", -1}}));
    EXPECT_TRUE(server.Requests("battle/use-skillcard").empty());
}

TEST_F(HandSelect, AWrongCountUnderAnExactRequirementToastsAndSendsNothing) {
    tables->Load<TableString>();
    Begin();
    Deal(Four);
    hand->StartSelectSkillCardProcess(2, 2, SkillCardScrollView::SelectResult::Discard, -1);
    Tap(1);
    // With one card of two the button is hidden, so the handler is called directly to reach its
    // own check of the count.
    hand->OnClickSelectOK();
    EXPECT_EQ(Toast(), "정해진 수만큼 카드를 고르세요.");
    PumpFrames(20);
    EXPECT_TRUE(server.Requests("battle/discard-select-card").empty());
}

TEST_F(HandSelect, ATargetedDiscardWhoseTargetFellMeanwhileReturnsToTheHandUnsent) {
    Begin();
    Deal({{7, "C1_SLASH_DISCARD"}, {1, "C1_STRIKE"}, {2, "C1_GUARD"}});
    PlayerInfo* slime = battle->FindPlayerInfo(1);
    // The aim is set before SelectDiscardCard, because the target for the later play is taken at
    // that moment and not at the confirm.
    battle->SetAimedTarget(slime);
    DragOf(7)->_cardState = CardState::Use;
    battle->SelectDiscardCard(7, 1, 1);
    ASSERT_EQ(hand->_mode, SkillCardScrollView::CardDragMode::Select);
    // An earlier card's result clears the shared target, and the slime falls.
    battle->SetAimedTarget(nullptr);
    slime->_CurHP = 0;
    Tap(1);
    hand->OnClickSelectOK();
    // The choice itself still goes to the server; what is dropped is the play that would have
    // followed it. Card 7 then leaves the Use state and shows in the hand again.
    ASSERT_TRUE(Pump([&] { return server.Requests("battle/discard-select-card").size() == 1; }));
    PumpFrames(30);
    EXPECT_TRUE(server.Requests("battle/use-skillcard").empty());
    EXPECT_EQ(DragOf(7)->_cardState, CardState::Hand);
    EXPECT_TRUE(View(7)->Owner()->ActiveSelf());
}

TEST_F(HandSelect, ATargetedDiscardKeepsItsOwnTargetForThePlay) {
    Begin();
    Deal({{7, "C1_SLASH_DISCARD"}, {1, "C1_STRIKE"}, {2, "C1_GUARD"}});
    // Enemy 2 is aimed at, so the expected targetPivot of 2 cannot be mistaken for the 0 that goes
    // out without a target.
    battle->SetAimedTarget(battle->FindPlayerInfo(2));
    battle->SelectDiscardCard(7, 1, 1);
    battle->SetAimedTarget(nullptr);
    Tap(1);
    hand->OnClickSelectOK();
    ASSERT_TRUE(Pump([&] { return server.Requests("battle/use-skillcard").size() == 1; }));
    EXPECT_EQ(Bodies("battle/use-skillcard")[0], (json{{"triggerIndex", 0}, {"skillCardIndex", 7}, {"targetPivot", 2}}));
}

TEST_F(HandSelect, ADiscardCardWithoutEnoughOtherCardsGoesBackSilently) {
    Begin();
    Deal({{7, "C1_DISCARD"}, {1, "C1_STRIKE"}});
    DragOf(7)->_cardState = CardState::Use;
    // The card in use does not count towards its own requirement. The hand holds two cards, but
    // only card 1 is left to discard, and 1 is below the minimum of 2.
    battle->SelectDiscardCard(7, 2, 2);
    EXPECT_EQ(hand->_mode, SkillCardScrollView::CardDragMode::Normal);
    EXPECT_EQ(DragOf(7)->_cardState, CardState::Hand);
    EXPECT_EQ(Toast(), "");
}

// Expected state of the piles after a discard result. Grave and Vanish are the counters on screen
// and GraveList is the length of the list behind the used pile; they are separate numbers because
// a counter and its list can change at different times.
struct DestinationCase {
    const char* Name;
    std::string UseSkillId;
    int Grave;
    int Vanish;
    std::size_t GraveList;
};

class DestinationTest : public HandSelect, public testing::WithParamInterface<DestinationCase> {};

TEST_P(DestinationTest, TheDiscardResultSendsTheChosenCardsWhereTheUsingCardSays) {
    Begin();
    Deal(Four);
    hand->StartSelectSkillCardProcess(2, 2, SkillCardScrollView::SelectResult::Discard, -1);
    // Id 99 is not in the hand and has to be skipped. From cards 1 to 4 the result takes 4 and 2,
    // which leaves {1, 3} and adds two cards to the used pile, not three.
    Play(Envelope("DiscardSelectCard", {{"SelectDiscardIndex", {4, 2, 99}}, {"UseSkillId", GetParam().UseSkillId}}));
    EXPECT_EQ(HandIds(), (std::vector<int>{1, 3}));
    EXPECT_EQ(hand->_mode, SkillCardScrollView::CardDragMode::Normal);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Grave), GetParam().Grave);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Vanish), GetParam().Vanish);
    EXPECT_EQ(battle->PileCards(Battle2::Pile::Grave).size(), GetParam().GraveList);
}

// Both rows expect the two chosen cards on the used pile, in counter and list alike, and nothing
// on the vanish pile.
INSTANTIATE_TEST_SUITE_P(Skills, DestinationTest,
                         testing::Values(DestinationCase{"NoSkillToUsed", "", 2, 0, 2},
                                         DestinationCase{"DiscardToUsed", "C1_DISCARD", 2, 0, 2}),
                         battletest::Named<DestinationCase>);

} // namespace
