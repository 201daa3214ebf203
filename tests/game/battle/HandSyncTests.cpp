// The hand and pile synchronisation from GetSkillCondition, cards added to the piles by combatants, and cards
// changed in the hand.

#include "HandTestWorld.h"

#include "game/battle/BattleTutorials.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using battletest::HandCard;
using battletest::Condition;
using battletest::Envelope;
using battletest::HandWorld;
using battletest::json;

// Feeds server messages to a running battle and checks that the hand, the pile lists and the pile
// counters follow. A Condition states the whole hand and the piles, so the client works out from
// the difference which cards fly in, fly out or stay. Play serves tests that look at the end
// state; Dispatch with a few frames of Run catches cards in the air, and Settle lets them land.
// Lists take the server's cards at once, while counters move with the flights.
const std::vector<HandCard> Deck{{11, "C1_STRIKE"}, {12, "C1_GUARD"}, {13, "C1_STRIKE"}};

TEST_F(HandWorld, TwoDrawsFlyTogetherAndTheDrawCounterFallsAsEachLeaves) {
    Begin();
    ASSERT_EQ(battle->ShownPileCount(Battle2::Pile::Deck), 8);
    Dispatch(Condition({{1, "C1_STRIKE"}, {2, "C1_GUARD"}}, Deck));
    bool together = false;
    // The frame in which both flights overlap is not fixed, so up to 64 frames are searched and
    // the loop stops at the first match. The drags are tested for null because the views do not
    // exist until the cards are dealt.
    for (int frame = 0; frame < 64 && !together; ++frame) {
        Run(1);
        SkillCardDrag* first = DragOf(1);
        SkillCardDrag* second = DragOf(2);
        together = first && second && first->_cardState == CardState::Move && second->_cardState == CardState::Move &&
                   first->_moveTween.IsActive() && second->_moveTween.IsActive();
    }
    EXPECT_TRUE(together) << "both cards were in the air at once";
    Settle(1);
    EXPECT_EQ(HandIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(DragOf(1)->_cardState, CardState::Hand);
    EXPECT_EQ(DragOf(2)->_cardState, CardState::Hand);
    // The counter starts at 8 and loses one for each card drawn, which gives 6. It is not set to
    // the length of the list in the message, which is 3.
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Deck), 6);
    EXPECT_EQ(page->TextDeckCount()->GetText(), "6");
    EXPECT_EQ(View(2)->CostText()->GetText(), "1");
    EXPECT_TRUE(View(2)->_isAvailableUse);
    EXPECT_TRUE(battle->QueuedEvents().empty());
}

TEST_F(HandWorld, TheDrawAndUsedListsTakeTheServersCardsInInstanceIdOrder) {
    Begin();
    // The ids arrive as 13, 11, 12 and as 22, 21, so a list kept in the order of arrival would
    // fail.
    Play(Condition({{1, "C1_STRIKE"}}, {{13, "C1_STRIKE"}, {11, "C1_STRIKE"}, {12, "C1_GUARD"}},
                   {{22, "C1_GUARD"}, {21, "C1_STRIKE"}}));
    std::vector<int> deck;
    std::vector<int> grave;
    for (const auto& record : battle->PileCards(Battle2::Pile::Deck)) {
        deck.push_back(record.InstanceId);
    }
    for (const auto& record : battle->PileCards(Battle2::Pile::Grave)) {
        grave.push_back(record.InstanceId);
    }
    EXPECT_EQ(deck, (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(grave, (std::vector<int>{21, 22}));
}

TEST_F(HandWorld, APlayedCardTheServerStillListsGetsNoSecondView) {
    Begin();
    Play(Condition({{1, "C1_STRIKE"}, {2, "C1_GUARD"}}, Deck));
    battle->UseSkillCard(2);
    // The same message comes again after card 2 was played on the client. The server's list is
    // behind, and following it blindly would put a second view of card 2 into the hand.
    Play(Condition({{1, "C1_STRIKE"}, {2, "C1_GUARD"}}, Deck));
    EXPECT_EQ(HandIds(), std::vector<int>{1});
}

TEST_F(HandWorld, ACardBackFromTheVanishPileFliesFromItAndTheVanishCounterDrops) {
    Begin();
    // Condition takes the hand, the draw pile, the used pile and the vanish pile in that order, so
    // card 5 starts on the vanish pile.
    Play(Condition({{1, "C1_STRIKE"}}, Deck, {}, {{5, "C1_GUARD"}}));
    ASSERT_EQ(battle->ShownPileCount(Battle2::Pile::Vanish), 1);
    Dispatch(Condition({{1, "C1_STRIKE"}, {5, "C1_GUARD"}}, Deck));
    // Four frames are enough for the card to set off but not to land, so its state is still Move.
    Run(4);
    ASSERT_NE(DragOf(5), nullptr);
    EXPECT_EQ(DragOf(5)->_cardState, CardState::Move);
    EXPECT_EQ(HandIds(), (std::vector<int>{5, 1})) << "it enters at the front";
    Settle(2);
    EXPECT_EQ(DragOf(5)->_cardState, CardState::Hand);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Vanish), 0);
    EXPECT_TRUE(battle->PileCards(Battle2::Pile::Vanish).empty());
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Deck), 7) << "only the first card was drawn";
}

TEST_F(HandWorld, AVanishedCardBackOnTheUsedPileGathersAndFliesThere) {
    Begin();
    Play(Condition({{1, "C1_STRIKE"}}, Deck, {}, {{5, "C1_GUARD"}}));
    // Card 5 moves from the fourth list to the third while the hand stays the same. The vanish
    // counter goes from 1 to 0 and the used counter from 0 to 1, and the card does not pass
    // through the hand.
    Play(Condition({{1, "C1_STRIKE"}}, Deck, {{5, "C1_GUARD"}}), 2.5f);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Vanish), 0);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Grave), 1);
    EXPECT_EQ(page->TextGraveCount()->GetText(), "1");
    EXPECT_EQ(HandIds(), std::vector<int>{1});
}

TEST_F(HandWorld, AnEmptyHandSweepsEveryCardToTheUsedPile) {
    Begin();
    Play(Condition({{1, "C1_STRIKE"}, {2, "C1_GUARD"}, {3, "C1_STRIKE"}}, Deck));
    // All three cards are on the used list already, yet with an empty hand each of them leaves,
    // and the counter goes from 0 to 3.
    Play(Condition({}, Deck, {{1, "C1_STRIKE"}, {2, "C1_GUARD"}, {3, "C1_STRIKE"}}));
    EXPECT_TRUE(battle->HandCards().empty());
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Grave), 3);
    EXPECT_EQ(hand->HandAnchor()->ChildCount(), 0) << "the views went back to their pool";
}

TEST_F(HandWorld, ARemovedCardFliesToTheUsedPileOnlyWhenTheUsedListLacksIt) {
    Begin();
    Play(Condition({{1, "C1_STRIKE"}, {2, "C1_GUARD"}, {3, "C1_STRIKE"}}, Deck));
    // Cards 2 and 3 are both gone from the server's hand. Card 2 is not on the used list, so it
    // flies and raises the counter to 1; card 3 is listed there, so it neither flies nor counts
    // and its view stays.
    Play(Condition({{1, "C1_STRIKE"}}, Deck, {{3, "C1_STRIKE"}}));
    EXPECT_EQ(HandIds(), (std::vector<int>{1, 3})) << "the used list already holds card 3";
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Grave), 1);
}

TEST_F(HandWorld, AfterAReconnectTheHandShowsAtOnceWithoutADraw) {
    Begin();
    Battle2TestAccess::SetReconnectBattle(*battle);
    const int deck = battle->ShownPileCount(Battle2::Pile::Deck);
    Dispatch(Condition({{1, "C1_STRIKE"}, {2, "C1_GUARD"}, {3, "C1_STRIKE"}}, Deck));
    // Three frames are too few for a draw flight to finish, so cards found in the Hand state by
    // now were placed there directly.
    Run(3);
    ASSERT_EQ(HandIds(), (std::vector<int>{1, 2, 3}));
    for (int id : {1, 2, 3}) {
        EXPECT_EQ(DragOf(id)->_cardState, CardState::Hand);
        EXPECT_TRUE(View(id)->Owner()->ActiveSelf());
    }
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Deck), deck) << "no draw flight counted";
    // The first hand after the reconnect uses up the flag.
    EXPECT_FALSE(battle->IsReconnectBattle());
}

// Selects says whether select mode should open for a hand of HandSize cards when the server
// demands two.
struct ForcedCase {
    const char* Name;
    int HandSize;
    bool Selects;
};

class ForcedDiscardTest : public HandWorld, public testing::WithParamInterface<ForcedCase> {};

TEST_P(ForcedDiscardTest, OpensOnlyWhenTheHandHoldsTheMinimum) {
    Begin();
    std::vector<HandCard> cards;
    for (int i = 1; i <= GetParam().HandSize; ++i) {
        cards.push_back({i, "C1_STRIKE"});
    }
    // The last two arguments are the minimum and maximum of a forced discard. One card is below 2
    // and opens nothing; two cards are just enough.
    Play(Condition(cards, Deck, {}, {}, 2, 2));
    EXPECT_EQ(hand->_mode == SkillCardScrollView::CardDragMode::Select, GetParam().Selects);
    if (GetParam().Selects) {
        EXPECT_EQ(hand->_selectSkillCardMinCount, 2);
        // The server asked for this discard, so no card is in use and the index stays at -1.
        EXPECT_EQ(hand->_selectSkillCardDragIndex, -1);
        EXPECT_EQ(hand->_selectModeResult, SkillCardScrollView::SelectResult::Discard);
    }
}

INSTANTIATE_TEST_SUITE_P(Hands, ForcedDiscardTest,
                         testing::Values(ForcedCase{"OneCardOfTwo", 1, false}, ForcedCase{"TwoCardsOfTwo", 2, true}),
                         battletest::Named<ForcedCase>);

TEST_F(HandWorld, TheBattleTutorialIsOpenedOnceUntilItIsCleared) {
    auto& tutorials = ClientGlobalData::Instance()->UserInfo->TutorialList;
    // Removing the record makes the tutorial count as not yet cleared. This has to happen before
    // the first hand arrives, which is when the tutorial opens.
    std::erase_if(tutorials, [](const Qorvel::UserTutorial& t) { return t.Id == "4"; });
    Begin();
    Play(Condition({{1, "C1_STRIKE"}}, Deck));
    // A second hand arrives while the tutorial is still open and uncleared; it must not open
    // another one.
    Play(Condition({{1, "C1_STRIKE"}, {2, "C1_GUARD"}}, Deck));
    UIManager* ui = UIManager::Instance();
    EXPECT_NE(ui->FindTutorial<Tutorial_04_Battle>(), nullptr);
    EXPECT_EQ(ui->Owner()->GetComponentsInChildren<Tutorial_04_Battle>(false).size(), 1u);
}

TEST_F(HandWorld, ChangedCardsAreBoundAgainUnderTheirOwnInstanceId) {
    Begin();
    Play(Condition({{1, "C1_STRIKE"}, {2, "C1_GUARD"}}, Deck));
    // Select mode is opened first to show that a change of cards ends it and brings the card back
    // to rest.
    hand->StartSelectSkillCardProcess(1, 1, SkillCardScrollView::SelectResult::Discard, -1);
    // The third value of the record is the cost. It is 0 here, and the view shows it inside a
    // colour tag.
    json change = {{"skillUserInfo", battletest::Record({2, "C1_GUARD_E", 0})}, {"available_Skill", true}};
    Play(Envelope("HandCardChange", {{"ChangeCards", json::array({change})}}));
    EXPECT_EQ(View(2)->_Skillcard.Id, "C1_GUARD_E");
    EXPECT_EQ(View(2)->CostText()->GetText(), "<color=#33FF33>0</color>");
    EXPECT_EQ(hand->_mode, SkillCardScrollView::CardDragMode::Normal);
    EXPECT_EQ(DragOf(2)->_cardState, CardState::Hand);
}

TEST_F(HandWorld, CardsAddedToTheDrawPileByAMonsterCountWhenTheyLand) {
    Begin();
    const int deck = battle->ShownPileCount(Battle2::Pile::Deck);
    // Counter and list are remembered separately and compared as differences, since the battle
    // does not start with empty piles.
    const std::size_t listed = battle->PileCards(Battle2::Pile::Deck).size();
    json added = json::array({{{"skillUserInfo", battletest::Record({31, "INJURY", 0})}, {"available_Skill", false}},
                              {{"skillUserInfo", battletest::Record({32, "INJURY", 0})}, {"available_Skill", false}}});
    Dispatch(Envelope("AddCardDeck", {{"addCardList", added}, {"triggerPlayerIndex", 1}}));
    // Two frames are enough for the message to be handled but not for the cards to land, so the
    // list has grown by 2 while the counter has not moved.
    Run(2);
    EXPECT_EQ(battle->PileCards(Battle2::Pile::Deck).size(), listed + 2) << "the list follows at once";
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Deck), deck) << "the counter only when they land";
    Settle(2);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Deck), deck + 2);
    EXPECT_EQ(page->_enemyAddCardPivots[0]->ChildCount(), 0);
}

TEST_F(HandWorld, CardsAddedToTheUsedPileJoinTheListAndTheCounter) {
    Begin();
    json added = json::array({{{"skillUserInfo", battletest::Record({41, "INJURY", 0})}, {"available_Skill", false}}});
    // The message for the used pile names its list addGraveCardList, unlike the addCardList of the
    // draw pile message. The cards inside have the same form.
    Play(Envelope("AddCardGrave", {{"addGraveCardList", added}, {"triggerPlayerIndex", 2}}));
    ASSERT_EQ(battle->PileCards(Battle2::Pile::Grave).size(), 1u);
    EXPECT_EQ(battle->PileCards(Battle2::Pile::Grave)[0].InstanceId, 41);
    EXPECT_EQ(battle->ShownPileCount(Battle2::Pile::Grave), 1);
}

} // namespace
