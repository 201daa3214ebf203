/*
 * Tests how delivered server results are queued, applied and shown one after another. Most results
 * wait in the NetworkManager's queue until the sequencer takes one in a frame, changes the held
 * run and opens its popup; isNext stays false until that result is finished. The tests therefore
 * alternate between delivering, stepping frames and confirming popups, and compare the run's deck
 * and snacks at each step. They also cover results that show nothing, are refused, belong to
 * another run or are cut off by a cleared popup stack, where the queue must keep moving.
 */
#include "StationScenario.h"

#include "app/views/MessageBoxConfirm.h"
#include "game/stations/CardSnackRemovePopup.h"
#include "game/stations/EnchantCardResult.h"
#include "game/stations/EventCardListPopup.h"
#include "game/stations/RestPopup.h"
#include "game/stations/SnackListPopup.h"
#include "game/stations/SnackResultAniPopup.h"
#include "game/stations/SnackResultPopup.h"
#include "game/stations/StationResults.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using nlohmann::ordered_json;

class SequencerTest : public stationtest::StationScenarioTest {
protected:
    EnchantCardResult* CardResult() const { return Ui().FindPopup<EnchantCardResult>(); }
    CardSnackRemovePopup* Removal() const { return Ui().FindPopup<CardSnackRemovePopup>(); }
    int PopupCount() const { return Ui().GetPopupCount(); }
    // Counts the held run's cards, not what a popup draws, so it shows when a result was applied.
    std::size_t Deck() const { return HeldRun()->UserDeckList.size(); }
    std::size_t Snacks() const { return HeldRun()->UserInstanceBuffList.size(); }
    bool Queued() const { return !Network().ResultQueue.Empty(); }
    // The OK of the open card result, then frames.
    void ConfirmCard() { ConfirmCardResult(); }
    // Reads the count as drawn. The marker keeps a closed list apart from an empty text.
    std::string ListCount() const {
        EventCardListPopup* list = Ui().FindPopup<EventCardListPopup>();
        return list && list->SelectCountText ? list->SelectCountText->GetText() : std::string("<no list>");
    }
};

// Two results are delivered together: a gain of two cards and a snack removal. The deck goes from
// 8 to 10 when the first card shows, since the whole gain is applied at once, while the snacks
// stay at 3 until both card popups are confirmed.
TEST_F(SequencerTest, ABatchShowsOnePopupAtATimeWithTheStateChangedBeforeEach) {
    Deliver("EventGainCard_Random", {{"CardList", ordered_json::array({Card(101, "C1_GUARD"), Card(102, "C1_HEAL")})}});
    Deliver("EventRemoveCook_Random", {{"removeBuffIndexList", ordered_json::array({2})}});
    EXPECT_EQ(Deck(), std::size_t(DeckSize)) << "queued, not applied";
    Run(1);
    ASSERT_NE(CardResult(), nullptr);
    EXPECT_EQ(Deck(), std::size_t(DeckSize + 2));
    EXPECT_EQ(PopupCount(), 1);
    // A false flag is what holds back the snack result while the card is on screen.
    EXPECT_FALSE(Network().isNext);
    EXPECT_EQ(Snacks(), 3u) << "the snack result waits";
    Run(5);
    EXPECT_EQ(PopupCount(), 1);
    ConfirmCard();
    ASSERT_NE(CardResult(), nullptr) << "the second card of the series";
    EXPECT_EQ(Snacks(), 3u);
    ConfirmCard();
    EXPECT_EQ(CardResult(), nullptr);
    ASSERT_NE(Removal(), nullptr) << "the removal shows once the series ended";
    EXPECT_EQ(Snacks(), 2u);
    EXPECT_FALSE(Queued());
}

// The three replies arrive before any frame runs, as if the picks had outrun the popups. Each must
// still be applied and shown on its own, and the list must take its count from the result just
// confirmed, not from the last one received.
TEST_F(SequencerTest, AThreePickGainShowsEachResultAfterThePreviousOkWithTheLatestCount) {
    EventCardListPopup* list = Ui().PushPopup<EventCardListPopup>();
    ASSERT_NE(list, nullptr);
    list->Setup(EventCardPopupType::EventGainCard, {}, 3);
    for (int left : {2, 1, 0}) {
        // The first eventParam element is the number of picks left; the rest is the next offer.
        // The null sits at offer position 1, so the cards that remain keep the instance ids 0 and
        // 2.
        Deliver("EventGainCard", {{"GainCardInfo", Card(200 + left, "C1_GUARD")},
                                  {"eventParam", ordered_json::array({left, "C1_STRIKE", nullptr, "C1_HEAL"})}});
    }
    for (int left : {2, 1, 0}) {
        Run(2);
        ASSERT_NE(CardResult(), nullptr) << left;
        // With 2 picks left the deck holds 8 + 3 - 2 = 9 cards, then 10, then 11.
        EXPECT_EQ(Deck(), std::size_t(DeckSize + 3 - left)) << left;
        EXPECT_EQ(PopupCount(), 2) << "list and one result";
        ConfirmCard();
        EXPECT_EQ(ListCount(), "남은 횟수 " + std::to_string(left));
        ASSERT_EQ(list->Cards().size(), 2u) << "the missing element is skipped";
        EXPECT_EQ(list->Cards()[0].InstanceId, 0);
        EXPECT_EQ(list->Cards()[1].InstanceId, 2) << "positions are kept";
        EXPECT_EQ(list->Cards()[1].SkillId, "C1_HEAL");
    }
}

// A result that opens no result popup, with the side effects to expect from it.
struct ArmedCase {
    std::string name;
    std::string kind;
    std::function<ordered_json()> payload;
    // Closes the top bar before the result arrives.
    bool withoutBar = false;
    // Whether a message box must open, whose OK finishes the event.
    bool box = false;
    // Text that must be logged as an error exactly once; when empty, the log isn't checked.
    std::string error;
};

class StaysArmed : public SequencerTest, public testing::WithParamInterface<ArmedCase> {};

// A result with nothing to show must leave isNext true, because no popup will be confirmed to set
// it again. A card gain is queued behind it, and its popup must appear without any press.
TEST_P(StaysArmed, TheNextResultShowsWithoutInput) {
    const ArmedCase& row = GetParam();
    if (row.withoutBar) {
        Bar()->Close();
        Run(2);
        ASSERT_EQ(Bar(), nullptr);
    }
    EventPopup* event = OpenEvent("EV_ST_GAIN");
    ASSERT_NE(event, nullptr);
    Deliver(row.kind, row.payload());
    Deliver("AddCardInstance", {{"addCardInfo", Card(301, "C1_HEAL")}});
    // One frame takes the row's result; the gain queued behind it is still to come.
    Run(1);
    EXPECT_TRUE(Network().isNext) << row.kind;
    MessageBoxConfirm* box = Ui().Find<MessageBoxConfirm>();
    EXPECT_EQ(box != nullptr, row.box);
    Run(2);
    EXPECT_NE(CardResult(), nullptr) << "the queued gain shows";
    // The box doesn't hold up the sequencer, so the gain's popup is already open beside it. The
    // event, however, waits for the box's OK.
    if (box) {
        EXPECT_FALSE(event->IsFinished());
        box->Click_OK();
        Run(1);
        EXPECT_TRUE(event->IsFinished()) << "the box's OK finishes the event";
    }
    if (!row.error.empty()) {
        EXPECT_EQ(log.CountErrors(row.error), 1);
    }
}

// Fills in a row so that the table below names just what differs from the usual case. The payload
// is captured by value, because the row outlives this call's arguments.
ArmedCase Armed(std::string name, std::string kind, ordered_json payload, bool withoutBar = false, bool box = false,
                std::string error = {}) {
    return ArmedCase{std::move(name), std::move(kind), [payload] { return payload; }, withoutBar, box, std::move(error)};
}

using Scenario = stationtest::StationScenarioTest;

// The removal of ids 77 and 78, which the deck doesn't hold, expects the same as an empty removal
// list: a box and no popup. The names are used unchanged as test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, StaysArmed,
    testing::Values(
        Armed("CurseWithoutBar", "AddCurseCard", {{"addCurseCard", Scenario::Card(90, "C1_STRIKE")}}, true),
        Armed("EmptyReinforceList", "EventReinforceCard_Random", {{"reinforceCardList", ordered_json::array()}}, false, true),
        Armed("EmptyRemoveList", "EventRemoveCard_Random", {{"removeCardList", ordered_json::array()}}, false, true),
        Armed("RemoveListOfStrangers", "EventRemoveCard_Random", {{"removeCardList", ordered_json::array({77, 78})}}, false, true),
        Armed("EmptySnackGain", "EventGainCook_Random", {{"buffList", ordered_json::array()}}),
        Armed("EmptyCardGain", "EventGainCard_Random", {{"CardList", ordered_json::array()}}),
        Armed("EmptyShopEnchant", "ShopEnchantCard",
              {{"enchantCardList", ordered_json::array()}, {"UserDeckList", ordered_json::array({Scenario::Card(1, "C1_STRIKE")})}, {"Badge", 5}}),
        Armed("WrongCard", "ShopRemoveCard", {{"RemoveCard", Scenario::Card(999, "C1_STRIKE")}}, false, false, "Wrong Card!")),
    [](const auto& info) { return info.param.name; });

// The instance id decides whether the card is already held. A known id leaves the deck at 8 but
// still opens the popup; the new id 400 brings it to 9.
TEST_F(SequencerTest, ACurseCardAlreadyHeldIsNotAddedTwiceAndStillShows) {
    const int held = HeldRun()->UserDeckList[0].InstanceId;
    Deliver("AddCurseCard", {{"addCurseCard", Card(held, "C1_STRIKE")}});
    Run(1);
    EXPECT_EQ(Deck(), std::size_t(DeckSize));
    EXPECT_NE(CardResult(), nullptr);
    // Delivered while the first popup is open, so it waits in the queue and is applied in the
    // frames that ConfirmCard runs at its end.
    Deliver("AddCurseCard", {{"addCurseCard", Card(400, "C1_STRIKE")}});
    ConfirmCard();
    EXPECT_EQ(Deck(), std::size_t(DeckSize + 1));
}

// A refusal is dropped when it arrives, before the queue. The three frames then show that nothing
// was applied late.
TEST_F(SequencerTest, ARefusedResultIsNeitherQueuedNorApplied) {
    Deliver("EventGainCard_Random", {{"CardList", ordered_json::array({Card(101, "C1_GUARD")})}}, "Fail");
    Deliver("ShopRemoveCard", {{"RemoveCard", Card(1, "C1_STRIKE")}}, "Fail");
    EXPECT_FALSE(Queued());
    Run(3);
    EXPECT_EQ(Deck(), std::size_t(DeckSize));
    EXPECT_EQ(PopupCount(), 0);
}

// The card popup is cleared away without its OK, so the cleared stack itself has to release the
// sequencer. Otherwise the snack removal would wait forever.
TEST_F(SequencerTest, APopupStackClearMidResultLetsTheNextResultShow) {
    Deliver("AddCardInstance", {{"addCardInfo", Card(301, "C1_HEAL")}});
    Deliver("EventRemoveCook_Random", {{"removeBuffIndexList", ordered_json::array({1})}});
    Run(1);
    ASSERT_NE(CardResult(), nullptr);
    Run(3);
    EXPECT_EQ(Snacks(), 3u) << "waits behind the shown result";
    Ui().Clear(); // what a scene move does
    Run(2);
    EXPECT_NE(Removal(), nullptr);
    EXPECT_EQ(Snacks(), 2u);
}

// The first result is queued under one run and the second under the next, told apart by GameId. A
// result must not change a run it wasn't meant for.
TEST_F(SequencerTest, AResultOfAnEndedRunIsDroppedAndTheNextRunsResultShows) {
    Deliver("AddCardInstance", {{"addCardInfo", Card(301, "C1_HEAL")}});
    HoldRun(EventStage - 1);
    HeldRun()->GameId = runtest::RunScenario::GameId + 1;
    // Counted after the new run is held, since that is the deck the stale result must leave alone.
    const std::size_t deck = Deck();
    Deliver("AddCardInstance", {{"addCardInfo", Card(302, "C1_GUARD")}});
    Run(1);
    EXPECT_TRUE(log.HasWarning("of another run, dropped"));
    EXPECT_EQ(Deck(), deck);
    EXPECT_EQ(CardResult(), nullptr);
    // The dropped result uses up one frame; the next frame takes the valid one.
    Run(1);
    ASSERT_NE(CardResult(), nullptr);
    EXPECT_EQ(Deck(), deck + 1);
    EXPECT_EQ(HeldRun()->UserDeckList.back().InstanceId, 302);
}

// There is no run to apply the card to. The result must neither stay in the queue nor leave the
// flag false, or later results would be stuck behind it.
TEST_F(SequencerTest, WithoutARunNothingIsReadAndTheSequencerStaysArmed) {
    State().InGameInfo.reset();
    Deliver("AddCardInstance", {{"addCardInfo", Card(301, "C1_HEAL")}});
    Run(2);
    EXPECT_TRUE(Network().isNext);
    EXPECT_FALSE(Queued());
    EXPECT_EQ(CardResult(), nullptr);
}

// The result carries the picks left and the text of the card type to offer next. With a text that
// matches no type, the removal itself still goes through, from 8 cards to 7, and the list is then
// set up empty.
TEST_F(SequencerTest, ARemovalWithATypeTextThatNamesNoTypeOffersNothing) {
    EventCardListPopup* list = Ui().PushPopup<EventCardListPopup>();
    ASSERT_NE(list, nullptr);
    list->Setup(EventCardPopupType::EventRemoveCard_TypeSelect, {}, 2);
    const int removed = HeldRun()->UserDeckList[0].InstanceId;
    Deliver("EventRemoveCard", {{"StageEventType", 5}, {"removeInstanceId", removed},
                                {"eventParam", ordered_json::array({1, "없는타입"})}});
    Run(1);
    ASSERT_NE(Removal(), nullptr);
    EXPECT_EQ(Deck(), std::size_t(DeckSize - 1));
    CloseRemoval();
    // CloseRemoval runs no frames after the popup has gone, so this one lets the list be set up
    // again.
    Run(1);
    EXPECT_TRUE(list->Cards().empty()) << "not every removable card (SkillType::None), not the attack cards";
    EXPECT_EQ(list->PopupType(), EventCardPopupType::EventRemoveCard_TypeSelect);
    EXPECT_TRUE(Network().isNext);
}

// The popup compares the snack before and after the upgrade. The row before is the one a grade
// below the new id; where there is none, as for snack_heal_1, the held snack's own row is used.
TEST_F(SequencerTest, AnUpgradeWithoutALowerGradeRowShowsTheSnacksOldRowBefore) {
    Deliver("EventUpgradeCook", {{"upgradeItemIndex", 1}, {"upgradeId", "snack_heal_1"},
                                 {"eventParam", ordered_json::array({0})}});
    Run(1);
    SnackResultAniPopup* popup = Ui().FindPopup<SnackResultAniPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Before().Id, "snack_heal_1");
    EXPECT_EQ(popup->After().Id, "snack_heal_1");
    // Index 3 holds snack_heal_2, yet the row before must be snack_hp_rate_1, which shows that it
    // is found from the new id and not from the held snack. The result lands at vector position 2.
    Deliver("EventUpgradeCook", {{"upgradeItemIndex", 3}, {"upgradeId", "snack_hp_rate_2"}, {"eventParam", ordered_json::array({0})}});
    popup->OnClick();
    Run(2);
    popup = Ui().FindPopup<SnackResultAniPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Before().Id, "snack_hp_rate_1") << "one grade lower of the same kind";
    EXPECT_EQ(popup->After().Id, "snack_hp_rate_2");
    EXPECT_EQ(HeldRun()->UserInstanceBuffList[2].InstanceBuffId, "snack_hp_rate_2");
}

// ---- series

TEST_F(SequencerTest, ThreeRemovalsShrinkTheDeckAsEachOpensAndFinishTheEventAfterTheThird) {
    EventPopup* event = OpenEvent("EV_ST_REMOVE");
    ASSERT_NE(event, nullptr);
    // A copy, because the held deck shrinks as the popups open while the ids and the order are
    // needed from the start.
    const std::vector<Qorvel::Skill_UserInfo> deck = HeldRun()->UserDeckList;
    Deliver("EventRemoveCard_Random", {{"removeCardList", ordered_json::array({deck[0].InstanceId, deck[3].InstanceId, deck[5].InstanceId})}});
    for (int shown = 1; shown <= 3; ++shown) {
        Run(1);
        ASSERT_NE(Removal(), nullptr) << shown;
        // One card leaves the deck with each popup: 7, 6, then 5. The event must stay unfinished
        // until the third popup has closed.
        EXPECT_EQ(Deck(), std::size_t(DeckSize - shown));
        EXPECT_FALSE(event->IsFinished()) << shown;
        CloseRemoval();
    }
    Run(1);
    EXPECT_TRUE(event->IsFinished());
    EXPECT_EQ(Removal(), nullptr);
}

TEST_F(SequencerTest, ARestPlaceReinforceRedrawsTheRestPlaceUsed) {
    RestPopup* rest = Ui().Push<RestPopup>();
    ASSERT_NE(rest, nullptr);
    rest->Setup(*HeldRun()->ChapterInfo->GetCurrentStage(), HeldRun()->UserDeckList);
    // Confirms the starting state, so that the used state at the end is known to come from the
    // result.
    ASSERT_TRUE(rest->ShowsAvailable());
    ordered_json deck = ordered_json::array();
    // The sent deck repeats the ids from before the reinforce. The first card must still end as
    // C1_STRIKE_E, so the enchanted card has to be applied over this list.
    for (const Qorvel::Skill_UserInfo& card : HeldRun()->UserDeckList) {
        deck.push_back(Card(card.InstanceId, card.SkillId.value_or("")));
    }
    const int first = HeldRun()->UserDeckList[0].InstanceId;
    Deliver("ShopEnchantCard", {{"enchantCardList", ordered_json::array({Card(first, "C1_STRIKE_E")})}, {"UserDeckList", deck}, {"Badge", 40}});
    Run(1);
    ASSERT_NE(CardResult(), nullptr);
    EXPECT_EQ(CardResult()->ResultKind(), Define::CardResultEnum::Reinforce);
    EXPECT_EQ(HeldRun()->UserDeckList[0].SkillId, "C1_STRIKE_E");
    EXPECT_EQ(HeldRun()->IngameBadge, 40);
    // The rest place under the popup is checked once the result is confirmed, through the pointer
    // from the start.
    ConfirmCard();
    EXPECT_TRUE(rest->ShowsUsed());
    EXPECT_TRUE(Network().isNext);
}

// Unlike the card gain, which is applied whole, each snack is added when its own popup opens: 3 to
// 4, then 5, with the bar's slots growing in step.
TEST_F(SequencerTest, ASnackGainSeriesAddsEachSlotAsItsPopupOpens) {
    const std::size_t slots = Bar()->InstanceBuffItems().size();
    Deliver("EventGainCook_Random", {{"buffList", ordered_json::array({Snack(11, "snack_power_1"), Snack(12, "snack_heal_1")})}});
    Run(1);
    SnackResultPopup* popup = Ui().FindPopup<SnackResultPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Snacks(), 4u);
    // Compared with the count taken at the start, so the test doesn't depend on how many slots the
    // bar begins with.
    EXPECT_EQ(Bar()->InstanceBuffItems().size(), slots + 1);
    popup->OnClickOk();
    Run(1);
    EXPECT_EQ(Snacks(), 5u);
    EXPECT_EQ(Bar()->InstanceBuffItems().size(), slots + 2);
    ASSERT_NE(Ui().FindPopup<SnackResultPopup>(), nullptr);
    EXPECT_FALSE(Network().isNext) << "a gain series re-arms at its end";
    Ui().FindPopup<SnackResultPopup>()->OnClickOk();
    // No frame runs after the last OK: the press itself sets the flag.
    EXPECT_TRUE(Network().isNext);
}

class RemoveCookTest : public SequencerTest, public testing::WithParamInterface<bool> {};

// This result skips the queue: the snack and the badges change during Deliver, while the remaining
// count waits for the slot's effect. Then the open list is set up again if the run has a price,
// and otherwise left as it was.
TEST_P(RemoveCookTest, TheCountDropsWhenTheEffectEndsAndTheListIsSetUpAgainOnlyWithAPrice) {
    const bool priced = GetParam();
    Qorvel::InGameInfo& run = *HeldRun();
    run.RestAreaRemoveCookCount = 2;
    // Erased first so that the case without a price really has none, whatever the held run came
    // with.
    run.ChapterOptionInfo.erase(Qorvel::ChapterOptionInfoType::RestRemoveCookPrice);
    if (priced) {
        run.ChapterOptionInfo[Qorvel::ChapterOptionInfoType::RestRemoveCookPrice] = 15;
    }
    SnackListPopup* list = Ui().PushPopup<SnackListPopup>();
    ASSERT_NE(list, nullptr);
    // Opened with no snacks and 2 picks, so a new Setup is easy to see: the list then holds the
    // run's 2 snacks and 1 pick.
    list->Setup(SnackPopupType::RemoveCook, {}, 2, 15);
    Deliver("RemoveCook", {{"removeItemIndex", 2}, {"totalBadge", 85}});
    EXPECT_EQ(Snacks(), 2u) << "applied at once, not queued";
    EXPECT_EQ(run.IngameBadge, 85);
    EXPECT_EQ(run.RestAreaRemoveCookCount, 2) << "waits for the slot's effect";
    // Enough frames for the removal effect to end, after which the count drops from 2 to 1 in both
    // cases.
    Run(200);
    EXPECT_EQ(run.RestAreaRemoveCookCount, 1);
    if (priced) {
        EXPECT_EQ(list->PickCount(), 1);
        EXPECT_EQ(list->Price(), 15);
        EXPECT_EQ(list->Snacks().size(), 2u);
    } else {
        EXPECT_EQ(list->PickCount(), 2) << "not set up again";
        EXPECT_TRUE(list->Snacks().empty());
    }
}

// Gives the two cases readable names in place of the generated ones.
INSTANTIATE_TEST_SUITE_P(Price, RemoveCookTest, testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Priced") : std::string("NoPrice"); });

} // namespace
