/*
 * Drives the event stage's popup from its opening to the request that leaves the stage, against a
 * scripted server and a run held in memory. Most tests change the held run first and then open an
 * event, because the popup reads hit points, badges, deck and snacks from that run. From there a
 * test either presses a choice and inspects the request, or delivers a reply directly and inspects
 * the run, the top bar and the popups that open. Requests go through a queue, so tests that count
 * them pump until the count is reached and the queue is idle. Refused answers are used on purpose
 * to stop the flow after the request and to show that a button can be pressed again.
 */
#include "StationScenario.h"

#include "app/locks/CommonPopupLockPacket.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxToast.h"
#include "data/terms/EventButton.h"
#include "engine/record/RecordJson.h"
#include "game/stations/CardSnackRemovePopup.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EnchantCardResult.h"
#include "game/stations/EventButton.h"
#include "game/stations/EventCardListPopup.h"
#include "game/stations/RestPopup.h"
#include "game/stations/StationResults.h"
#include "net/messages/Paths.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::ordered_json;

class EventStageTest : public stationtest::StationScenarioTest {
protected:
    EventButton* Choice(EventPopup& event, int index) const { return event._eventButtons[static_cast<std::size_t>(index)]; }
    // True means that a button was found and pressed, not that the choice was accepted. A press
    // that is ignored, or stopped by a condition, still returns true, so tests must look at the
    // requests or popups for the outcome.
    bool PressChoice(EventPopup& event, int index) {
        EventButton* button = Choice(event, index);
        engine::Button* widget =
            button && button->_goTargetButton ? button->_goTargetButton->GetComponent<engine::Button>() : nullptr;
        if (!widget) {
            return false;
        }
        widget->Press();
        return true;
    }
    // The reply to a choice: its setting as the event holds it, the parameters by action number.
    ordered_json ChoiceReply(const EventPopup& event, int index, const ordered_json& params,
                             const ordered_json& finish = ordered_json::array({false, false})) const {
        const auto& choice = event.Info().DialogSettingButton[static_cast<std::size_t>(index)];
        // An absent choice fails the test here but does not stop it, so the next line writes an
        // empty object in its place and does not read an empty optional.
        EXPECT_TRUE(choice.has_value());
        ordered_json written = choice ? engine::ToJson(*choice) : ordered_json::object();
        return {{"EventButtonSetting", written}, {"eventParams", params}, {"SelectIndex", index}, {"finishEvent", finish}};
    }
    // The marker keeps an absent text apart from an empty one: a test that expects "" fails if the
    // widget is not there.
    std::string Text(engine::Text* text) const { return text ? text->GetText() : std::string("<none>"); }
};

// ---- conditions and numbers

struct ConditionCase {
    std::string name;
    std::string cell;  // the 조건 line
    int hp = 60;
    int maxHp = 60;
    int strikes = 1;   // C1_STRIKE copies in the deck
    bool holds = true;
};

class Conditions : public EventStageTest, public testing::WithParamInterface<ConditionCase> {};

// The condition is parsed from its written form and put on the first button of an event that is
// already open, so the event's own conditions play no part in the result.
TEST_P(Conditions, HoldAsWritten) {
    const ConditionCase& row = GetParam();
    Qorvel::InGameInfo& run = *HeldRun();
    run.CurHP = row.hp;
    run.MaxHP = row.maxHp;
    // Every card is first turned into C1_GUARD, so the number of C1_STRIKE copies is exactly what
    // the row asks for, whatever the deck held before. A row must not ask for more copies than the
    // deck has cards.
    for (Qorvel::Skill_UserInfo& card : run.UserDeckList) {
        card.SkillId = "C1_GUARD";
    }
    for (int i = 0; i < row.strikes; ++i) {
        run.UserDeckList[static_cast<std::size_t>(i)].SkillId = "C1_STRIKE";
    }
    auto parsed = Qorvel::DslUtil::ParseButtonEventSetting("타이틀: 이벤트_EV_ST_GAIN_버튼1_제목\n스트링키: 이벤트_EV_ST_GAIN_버튼1\n액션: 다음으로\n조건: " + row.cell);
    ASSERT_TRUE(parsed) << row.cell;
    EventPopup* event = OpenEvent("EV_ST_GAIN");
    ASSERT_NE(event, nullptr);
    EventButton* button = Choice(*event, 0);
    button->Setup(*parsed, Qorvel::EventPositiveType::Positive, {}, false);
    EXPECT_EQ(button->ConditionCheck(), row.holds) << row.cell;
}

// The sign after the number picks the comparison: + is at least, - is at most, and no sign is
// equal. Half of 60 is 30, so 30 hit points pass 50%+ and 29 fail. With 0- a single held copy
// already fails. In the last row 60 of 60 meets the first part but one copy misses 2+, so parts
// joined by & must all hold.
INSTANTIATE_TEST_SUITE_P(
    Table, Conditions,
    testing::Values(ConditionCase{"HalfPlusAt30Of60", "현재체력(50%+)", 30, 60, 1, true},
                    ConditionCase{"HalfPlusAt29Of60", "현재체력(50%+)", 29, 60, 1, false},
                    ConditionCase{"ExactlyHalf", "현재체력(50%)", 30, 60, 1, true},
                    ConditionCase{"AtMost20At20", "현재체력(20-)", 20, 60, 1, true},
                    ConditionCase{"AtMost20At21", "현재체력(20-)", 21, 60, 1, false},
                    ConditionCase{"TwoCopiesPlus", "카드(C1_STRIKE,2+)", 60, 60, 2, true},
                    ConditionCase{"OneCopyOfTwoPlus", "카드(C1_STRIKE,2+)", 60, 60, 1, false},
                    ConditionCase{"AbsentCardZeroMinus", "카드(C1_STRIKE,0-)", 60, 60, 0, true},
                    ConditionCase{"HeldCardZeroMinus", "카드(C1_STRIKE,0-)", 60, 60, 1, false},
                    ConditionCase{"SnackEqualsOne", "요리(snack_heal_1,1)", 60, 60, 1, true},
                    ConditionCase{"SnackNotTwo", "요리(snack_heal_1,2)", 60, 60, 1, false},
                    ConditionCase{"AllEvaluated", "현재체력(50%+)&카드(C1_STRIKE,2+)", 60, 60, 1, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(EventStageTest, TwoHeldSnacksFailAnEqualityOfOne) {
    // Renaming this slot adds a second copy of the snack the run already holds. The same condition
    // passes with one copy in the table above, so the count is compared for equality and not as a
    // minimum.
    HeldRun()->UserInstanceBuffList[2].InstanceBuffId = "snack_heal_1";
    auto parsed = Qorvel::DslUtil::ParseButtonEventSetting("스트링키: 이벤트_EV_ST_GAIN_버튼1\n액션: 다음으로\n조건: 요리(snack_heal_1,1)");
    ASSERT_TRUE(parsed);
    EventPopup* event = OpenEvent("EV_ST_GAIN");
    ASSERT_NE(event, nullptr);
    Choice(*event, 0)->Setup(*parsed, Qorvel::EventPositiveType::Positive, {}, false);
    EXPECT_FALSE(Choice(*event, 0)->ConditionCheck());
}

// The run is changed before the event opens because the texts are read straight after, with no
// frame in between. The 200 in the last text is above the maximum of 70, so a loss is shown as
// computed and not capped at the hit points the player can have.
TEST_F(EventStageTest, ButtonNumbersArePercentagesOfTheBadgesAndTheMaximumHitPoints) {
    HeldRun()->IngameBadge = 55;
    HeldRun()->MaxHP = 70;
    EventPopup* event = OpenEvent("EV_ST_GAIN");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(Text(Choice(*event, 1)->ButtonText()), "뱃지 5개를 내고 체력 10을 회복한다");
    EXPECT_EQ(Text(Choice(*event, 0)->ButtonText()), "무작위 카드 1장을 얻는다");
    EXPECT_EQ(Text(Choice(*event, 2)->_titleText), "무리하게 지나간다");
    EXPECT_EQ(Text(Choice(*event, 2)->ButtonText()), "체력 200을 잃고 지나간다");
}

TEST_F(EventStageTest, ACurrentHpConditionFillsTheTitleWithItsNumberAndItsShareOfTheMaximum) {
    HeldRun()->MaxHP = 75;
    EventPopup* event = OpenEvent("EV_ST_REMOVE");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(Text(Choice(*event, 2)->_titleText), "체력 20 이하 (15)") << "20 * 75 / 100, truncated";
}

// The second action asks for 99 attack cards, yet the button counts as executable while a held
// snack can be upgraded. Emptying the snack list is the one change between the two checks, and it
// turns the answer round.
TEST_F(EventStageTest, UpgradeCookIsExecutableAsSoonAsOneSnackHasAHigherGrade) {
    auto parsed = Qorvel::DslUtil::ParseButtonEventSetting("스트링키: x\n액션: 요리강화선택(1)&카드제거특정타입카드선택(99,공격)");
    ASSERT_TRUE(parsed);
    EventPopup* event = OpenEvent("EV_ST_GAIN");
    ASSERT_NE(event, nullptr);
    EventButton* button = Choice(*event, 0);
    button->Setup(*parsed, Qorvel::EventPositiveType::Positive, {}, false);
    // The key starts with a leftover value to prove that a successful check clears it. On refusal
    // it carries the string key of the reason.
    std::string key = "left";
    EXPECT_TRUE(button->ExecuableEvent(key));
    EXPECT_EQ(key, "");
    HeldRun()->UserInstanceBuffList.clear();
    EXPECT_FALSE(button->ExecuableEvent(key));
    EXPECT_EQ(key, "이벤트_스낵강화불가");
}

// ---- the popup

TEST_F(EventStageTest, AChoiceSendsItsIndexLockedAndASecondTapSendsNothing) {
    Answer(Qorvel::Paths::EventButtonSelect, Envelope("EventButtonSelect", ordered_json::object(), "Fail"));
    EventPopup* event = OpenEvent("EV_ST_GAIN");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(Text(event->_title), "떠돌이 상인");
    EXPECT_EQ(Text(event->_desc), "상인이 보따리를 풀어 놓았다.");
    ASSERT_TRUE(PressChoice(*event, 0));
    // The second press reaches the widget and so returns true, but it comes before the reply and
    // must add no request: the count below stays at 1.
    ASSERT_TRUE(PressChoice(*event, 0));
    EXPECT_TRUE(RequestLockUp());
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::EventButtonSelect) == 1 && QueueIdle(); }));
    const auto sent = server.Requests(Qorvel::Paths::EventButtonSelect);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Json["stageId"], EventStage);
    EXPECT_EQ(sent[0].Json["selectIndex"], 0);
    // The chosen index is in the held run even though the server refused, so a refusal does not
    // wipe it.
    EXPECT_EQ(HeldRun()->selectEventButtonIndex, 0);
    // Refused: the choice can be made again.
    EXPECT_FALSE(Choice(*event, 0)->isClickButton);
    // A count of 2 proves that the released button really sends again, which the cleared flag
    // alone would not show.
    ASSERT_TRUE(PressChoice(*event, 0));
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::EventButtonSelect) == 2 && QueueIdle(); }));
}

// The numbers in the reply are new totals, not differences: 70 becomes the badge count and 77 the
// hit points. The held run changes at once, while the bar's texts are read only after 90 frames.
TEST_F(EventStageTest, TheReplySetsTheTotalsOnTheBar) {
    EventPopup* event = OpenEvent("EV_ST_GAIN");
    ASSERT_NE(event, nullptr);
    Deliver("EventButtonSelect", ChoiceReply(*event, 1, {{"18", ordered_json::array({70})}, {"15", ordered_json::array({77})}}));
    EXPECT_EQ(HeldRun()->IngameBadge, 70);
    EXPECT_EQ(HeldRun()->CurHP, 77);
    Run(90);
    EXPECT_EQ(Text(Bar()->TextGold()), "70");
    EXPECT_EQ(Text(Bar()->TextHp()), "77/80");
    EXPECT_TRUE(event->IsFinished()) << "no action with a follow-up: finished after the last";
}

// Action 16 brings the hit points to 0. The event popup must go inside the delivery, with no frame
// run, and leave no other popup open.
TEST_F(EventStageTest, ZeroHitPointsCloseThePopup) {
    EventPopup* event = OpenEvent("EV_ST_GAIN");
    ASSERT_NE(event, nullptr);
    Deliver("EventButtonSelect", ChoiceReply(*event, 2, {{"16", ordered_json::array({0})}}));
    EXPECT_EQ(Ui().Find<EventPopup>(), nullptr);
    EXPECT_EQ(Ui().GetPopupCount(), 0);
}

// Two messages arrive in order: the reply, whose first finish flag is true, and then the gained
// card. The event is already finished, with its closing text and one button left, before the card
// result opens a frame later.
TEST_F(EventStageTest, AGainCardRandomAloneFinishesAndItsResultOpensOverIt) {
    EventPopup* event = OpenEvent("EV_ST_GAIN");
    ASSERT_NE(event, nullptr);
    Deliver("EventButtonSelect", ChoiceReply(*event, 0, {{"8", ordered_json::array({1})}}, ordered_json::array({true, false})));
    Deliver("EventGainCard_Random", {{"CardList", ordered_json::array({Card(120, "C1_HEAL")})}});
    EXPECT_TRUE(event->IsFinished());
    EXPECT_EQ(Text(event->_desc), "상인이 웃으며 길을 비켜 주었다.");
    EXPECT_EQ(Text(Choice(*event, 0)->ButtonText()), "다음 스테이지로");
    EXPECT_FALSE(Choice(*event, 1)->Owner()->ActiveSelf());
    Run(1);
    EXPECT_NE(Ui().FindPopup<EnchantCardResult>(), nullptr);
}

// Both finish flags are false here, so the event keeps its choices while the removed card is
// shown. It finishes after the removal popup has closed, not when the message arrives.
TEST_F(EventStageTest, ARemoveCardRandomStaysChoosingUntilItsSeriesEnds) {
    EventPopup* event = OpenEvent("EV_ST_REMOVE");
    ASSERT_NE(event, nullptr);
    Deliver("EventButtonSelect", ChoiceReply(*event, 0, {{"4", ordered_json::array({1})}}));
    EXPECT_FALSE(event->IsFinished());
    EXPECT_TRUE(Choice(*event, 1)->Owner()->ActiveSelf());
    // The removed card is named by its instance id, so it has to be one the run's deck holds at
    // this point.
    Deliver("EventRemoveCard_Random", {{"removeCardList", ordered_json::array({HeldRun()->UserDeckList[2].InstanceId})}});
    Run(1);
    CardSnackRemovePopup* removal = Ui().FindPopup<CardSnackRemovePopup>();
    ASSERT_NE(removal, nullptr);
    EXPECT_FALSE(event->IsFinished());
    CloseRemoval();
    Run(1);
    EXPECT_TRUE(event->IsFinished());
}

// Action 12 leaves a battle to be started and action 7 lists a number followed by two card ids,
// which is why the list shows 2 cards. The first button must then start that battle, and the count
// of 0 at the end shows that the stage was not cleared instead.
TEST_F(EventStageTest, ABattleEliteChoiceKeepsTheBattleFollowUp) {
    EventPopup* event = OpenEvent("EV_ST_ELITE");
    ASSERT_NE(event, nullptr);
    Deliver("EventButtonSelect",
            ChoiceReply(*event, 0, {{"12", ordered_json::array({0})}, {"7", ordered_json::array({1, "C1_GUARD", "C1_HEAL"})}}));
    EXPECT_TRUE(event->IsFinished());
    EventCardListPopup* list = Ui().FindPopup<EventCardListPopup>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->PopupType(), EventCardPopupType::EventGainCard);
    EXPECT_EQ(list->Cards().size(), 2u);
    list->Close();
    // If this second call dropped the follow-up, the press below would leave the stage without the
    // fight.
    event->FinishEvent(); // a closing list finishes again without a follow-up
    EXPECT_TRUE(event->HasFollowUp());
    Answer(Qorvel::Paths::BattleStart, Envelope("BattleStart", ordered_json::object(), "Fail"));
    ASSERT_TRUE(PressChoice(*event, 0));
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::BattleStart) == 1 && QueueIdle(); }));
    const auto sent = server.Requests(Qorvel::Paths::BattleStart);
    EXPECT_EQ(sent[0].Json["StageID"], EventStage);
    EXPECT_EQ(sent[0].Json["ChapterID"], scenario.ChapterId);
    EXPECT_EQ(server.Count(Qorvel::Paths::ClearStageOutgame), 0);
}

// A recorded index makes the popup send the choice by itself on opening; no button is pressed
// here. With 0 badges the check would now refuse choice 1, but the badges may already have been
// spent on it, so resending must pass the check by and show no message box.
TEST_F(EventStageTest, ResumingResendsTheRecordedChoiceWhoseBadgeCheckNowFails) {
    HeldRun()->selectEventButtonIndex = 1;
    HeldRun()->IngameBadge = 0; // paid before the restart
    Answer(Qorvel::Paths::EventButtonSelect, Envelope("EventButtonSelect", ordered_json::object(), "Fail"));
    EventPopup* event = OpenEvent("EV_ST_REMOVE");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(Ui().FindPopup<MessageBoxConfirm>(), nullptr);
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::EventButtonSelect) == 1 && QueueIdle(); }));
    EXPECT_EQ(server.Requests(Qorvel::Paths::EventButtonSelect)[0].Json["selectIndex"], 1);
}

// The same event and choice as in the resumed case, but with no index recorded, so the badge check
// applies. With 29 badges against a price of 30 the player is one short: a message box opens and
// nothing is sent.
TEST_F(EventStageTest, AFreshBadgeCheckStopsTheChoiceAndTheButtonWorksAgain) {
    HeldRun()->IngameBadge = 29;
    EventPopup* event = OpenEvent("EV_ST_REMOVE");
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(PressChoice(*event, 1));
    EXPECT_NE(Ui().FindPopup<MessageBoxConfirm>(), nullptr) << "30% reads as 30 badges";
    EXPECT_FALSE(Choice(*event, 1)->isClickButton);
    // A few frames are run so that a request sent late would still be counted.
    Run(3);
    EXPECT_EQ(server.Count(Qorvel::Paths::EventButtonSelect), 0);
}

// The first button is a choice before FinishEvent and the way out after it. With 80 hit points
// choice 2 fails its condition, and recording it as made checks that the way out does not test
// that condition again, which would trap the player in a finished event.
TEST_F(EventStageTest, AFailingConditionAnswersWithTheToastButTheFinishButtonStillLeaves) {
    HeldRun()->CurHP = 80;
    EventPopup* event = OpenEvent("EV_ST_REMOVE");
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(PressChoice(*event, 2));
    EXPECT_NE(Ui().FindOverlay<MessageBoxToast>(), nullptr);
    EXPECT_FALSE(Choice(*event, 2)->isClickButton);
    HeldRun()->selectEventButtonIndex = 2; // the choice was made; its condition no longer holds
    event->FinishEvent();
    Answer(Qorvel::Paths::ClearStageOutgame, Envelope("ClearStageOutgame", ordered_json::object(), "Fail"));
    ASSERT_TRUE(PressChoice(*event, 0));
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::ClearStageOutgame) == 1 && QueueIdle(); }));
    // Refused: the finish button may be pressed again.
    EXPECT_FALSE(Choice(*event, 0)->isClickButton);
}

// An empty list of finish flags marks the event as finished just as two false flags do. No choice
// is recorded, so the opening description stays, the button text is empty and there is nothing to
// resend.
TEST_F(EventStageTest, FinishedWithoutAChoiceKeepsTheTextsAndSendsNothing) {
    HeldRun()->finishEvent = std::vector<bool>{};
    EventPopup* event = OpenEvent("EV_ST_GAIN");
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->IsFinished());
    EXPECT_EQ(Text(event->_desc), "상인이 보따리를 풀어 놓았다.");
    EXPECT_EQ(Text(Choice(*event, 0)->ButtonText()), "");
    EventPopup* again = Ui().Push<EventPopup>();
    ASSERT_NE(again, nullptr);
    HeldRun()->finishEvent = std::vector<bool>{false, false};
    // The second popup is pushed bare and its finished setup is run as a routine, so it needs a
    // few frames before its state can be checked.
    again->StartRoutine(again->SetupFinished(*HeldRun()->ChapterInfo->GetCurrentStage()));
    Run(3);
    EXPECT_TRUE(again->IsFinished());
    EXPECT_EQ(server.Requests().size(), 0u);
}

// Actions 14 and 27 hand the stage to another screen: the event popup must be gone as soon as the
// reply is handled, and the rest place or the cook truck open in its place.
TEST_F(EventStageTest, TheRestPlaceAndTheCookTruckReplaceThePopup) {
    EventPopup* event = OpenEvent("EV_ST_ELITE");
    ASSERT_NE(event, nullptr);
    Deliver("EventButtonSelect", ChoiceReply(*event, 1, {{"14", ordered_json::array({0})}}));
    EXPECT_EQ(Ui().Find<EventPopup>(), nullptr);
    EXPECT_NE(Ui().Find<RestPopup>(), nullptr);
    // Closed by hand so that the second half starts without the rest place still open.
    Ui().Find<RestPopup>()->Close();
    event = OpenEvent("EV_ST_COOK");
    ASSERT_NE(event, nullptr);
    Deliver("EventButtonSelect", ChoiceReply(*event, 1, {{"27", ordered_json::array({0})}}));
    EXPECT_EQ(Ui().Find<EventPopup>(), nullptr);
    EXPECT_NE(Ui().Find<CookPopup>(), nullptr);
}

// The event is opened again after each change to the run, since the button's state is checked on a
// fresh popup. A used-up skip leaves the button visible but not pressable, while a chapter without
// the advert hides it.
TEST_F(EventStageTest, TheSkipButtonFollowsTheChaptersAdvertRow) {
    EventPopup* event = OpenEvent("EV_ST_GAIN");
    ASSERT_NE(event, nullptr);
    EXPECT_FALSE(event->_adBtn->Owner()->ActiveSelf()) << "chapter 101 names no skip advert";
    HeldRun()->ChapterInfo->Id = 301;
    event = OpenEvent("EV_ST_GAIN");
    ASSERT_TRUE(event->_adBtn->Owner()->ActiveSelf());
    EXPECT_TRUE(event->_adBtn->Interactable());
    HeldRun()->EventSkipCount = 1;
    event = OpenEvent("EV_ST_GAIN");
    EXPECT_TRUE(event->_adBtn->Owner()->ActiveSelf());
    EXPECT_FALSE(event->_adBtn->Interactable()) << "IngameCount 1 used up";
}

class EventSkipTest : public EventStageTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The base SetUp comes first, as the adverts are set up on top of the scenario it
        // prepares.
        EventStageTest::SetUp();
        UseStandInAdverts();
    }
};

// Both cases send the same reward request and differ only in the result code of its answer. On
// success the skip is counted and the stage cleared; on refusal the count stays at 0, no clear
// request goes out and an error is logged.
TEST_P(EventSkipTest, TheVideoRewardCountsASkipAndClearsTheStageOnlyOnSuccess) {
    const bool rewarded = GetParam();
    HeldRun()->ChapterInfo->Id = 301;
    Bar()->SetTimer(321);
    Answer("ad/reward/AD_EVENT_SKIP", Envelope("AdReward", {{"AdId", "AD_EVENT_SKIP"}, {"Remained", 0}},
                                               rewarded ? "Success" : "Fail"));
    Answer(Qorvel::Paths::ClearStageOutgame, Envelope("ClearStageOutgame", ordered_json::object(), "Fail"));
    EventPopup* event = OpenEvent("EV_ST_GAIN");
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(Press(event, "BtnAd"));
    ASSERT_TRUE(Pump([&] { return server.Count("ad/reward/AD_EVENT_SKIP") == 1 && QueueIdle(); }));
    // The clear request follows the reward's answer, so more frames are needed for it to go out,
    // or to show in the refused case that it does not.
    PumpFrames(10);
    EXPECT_EQ(log.HasError("보상 관련 처리 확인"), !rewarded) << "the refusal is logged";
    EXPECT_EQ(HeldRun()->EventSkipCount, rewarded ? 1 : 0);
    EXPECT_EQ(server.Count(Qorvel::Paths::ClearStageOutgame), rewarded ? 1 : 0);
    if (rewarded) {
        // The play time sent is the value set on the top bar's timer before the event was opened.
        EXPECT_EQ(server.Requests(Qorvel::Paths::ClearStageOutgame)[0].Json["PlayTime"], 321);
    }
}

INSTANTIATE_TEST_SUITE_P(Reward, EventSkipTest, testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Rewarded") : std::string("Refused"); });

} // namespace
