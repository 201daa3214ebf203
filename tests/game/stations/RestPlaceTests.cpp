/*
 * Drives the rest place popup against a fake game server and checks what each choice does to the
 * run, the popup and the requests sent. Most tests prepare the held run and the server's answer
 * first, open the popup, press a choice and pump until the request is counted and the queue is
 * idle. Some replies are held back to look at the state in between, and others are delivered
 * directly without a request. The heal amount is also checked on its own through a table of cases.
 * The run, the popup's used or available look and the server's request counts are the state that
 * the assertions compare.
 */
#include "RestPlaceScenario.h"

#include "app/views/MessageBoxConfirm.h"
#include "game/stations/CardShopPopup.h"
#include "game/stations/EventCardListPopup.h"
#include "game/run/RunHandlers.h"
#include "game/tutorials/TutorialHandlers.h"
#include "game/tutorials/Tutorials.h"
#include "net/messages/Paths.h"
#include "game/stations/StationResults.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include "support/FakeGameServer.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::ordered_json;
using Option = Qorvel::ChapterOptionInfoType;
using stationtest::RestPlaceTest;

// ---- the heal amount

struct HealCase {
    // Becomes the test's name suffix through ParamName.
    std::string name;
    std::optional<int> heal; // RestAreaHeal; none: the chapter has no such option
    int maxHp;
    // Adds to the heal in steps: 3 gives nothing, 4 gives 1 and 10 gives 3 at a maximum of 100.
    int luck;
    std::optional<int> cap;  // LimitRecoveryHpValue
    std::vector<std::string> snacks;
    // The whole heal in hit points, after the cap and the snacks.
    int expected;
};

class HealAmount : public RestPlaceTest, public testing::WithParamInterface<HealCase> {};

// Asks RecoveryValue directly, without opening the popup, so a failure here points at the
// arithmetic and not at the display.
TEST_P(HealAmount, FollowsTheSinglePrecisionSteps) {
    const HealCase& c = GetParam();
    Qorvel::InGameInfo& run = *HeldRun();
    // Cleared so that an empty optional means the option is absent from the map, which is a
    // different case from an option stored as 0.
    run.ChapterOptionInfo.clear();
    if (c.heal) {
        run.ChapterOptionInfo[Option::RestAreaHeal] = *c.heal;
    }
    if (c.cap) {
        run.ChapterOptionInfo[Option::LimitRecoveryHpValue] = *c.cap;
    }
    run.MaxHP = c.maxHp;
    // Far below the maximum, so missing hit points cannot be what limits a result: the largest
    // expected heal is 45, with 99 missing.
    run.CurHP = 1;
    GiveSnacks(c.snacks);
    EXPECT_EQ(RestPopup::RecoveryValue(run, c.luck), c.expected);
}

// Worked through at a maximum of 100: a 30 percent heal gives 29, not 30, because the fraction is
// lost in single precision. With 50 percent and luck 10 the sum passes the cap and becomes 40; the
// shelter snack's 5 comes after the cap, giving 45. The season snack takes 9 from 29, leaving 20.
// Two shelter snacks give 29 + 5 = 34, not 39.
INSTANTIATE_TEST_SUITE_P(
    Cases, HealAmount,
    testing::Values(HealCase{"ThirtyOfHundredIsTwentyNine", 30, 100, 0, std::nullopt, {}, 29},
                    HealCase{"TwentyFiveOfEighty", 25, 80, 0, std::nullopt, {}, 20},
                    HealCase{"LuckTenCappedAtForty", 50, 100, 10, 40, {}, 40},
                    HealCase{"ShelterSnackAddsAfterTheCap", 50, 100, 10, 40, {"snack_rest_plus_9501"}, 45},
                    HealCase{"LuckThreeAddsNothing", 0, 100, 3, std::nullopt, {}, 0},
                    HealCase{"LuckFourAddsOne", 0, 100, 4, std::nullopt, {}, 1},
                    HealCase{"NoHealOptionLeavesTheLuckPart", std::nullopt, 100, 10, std::nullopt, {}, 3},
                    HealCase{"SeasonSnackTakesNine", 30, 100, 0, std::nullopt, {"snack_rest_season_9502"}, 20},
                    HealCase{"OnlyTheFirstShelterSnackCounts", 30, 100, 0, std::nullopt,
                             {"snack_rest_plus_9501", "snack_rest_plus_9501"}, 34}),
    [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(RestPlaceTest, OpeningShowsTheAmountTheMarksAndTheAdvertLabel) {
    Qorvel::InGameInfo& run = *HeldRun();
    // Replaces the whole option map, so no recovery cap is left to change the expected amount.
    run.ChapterOptionInfo = {{Option::RestAreaHeal, 30}};
    run.MaxHP = 100;
    run.CurHP = 50;
    // Both snacks are in place before the popup opens, since the amount and the marks are read
    // right after opening. Together they light the recovery and reinforce marks and leave the
    // removal mark dark.
    GiveSnacks({"snack_rest_season_9502", "snack_rest_curse_9503"});
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    // 29, less the season snack's 9.
    EXPECT_EQ(rest->RecoveryValueShown(), 20);
    EXPECT_NE(rest->_recoveryHP->GetText().find("+20"), std::string::npos) << rest->_recoveryHP->GetText();
    EXPECT_TRUE(rest->_goRecoverySeasonMark->ActiveSelf());
    EXPECT_TRUE(rest->_goReinforceSeasonMark->ActiveSelf());
    EXPECT_FALSE(rest->_goRemoveSeasonMark->ActiveSelf());
    // The advert row's 20 % of 100 reads 19.
    ASSERT_TRUE(rest->AdData().has_value());
    // The advert amount loses its fraction in the same way as the normal heal, so a label reading
    // 20 would be wrong.
    EXPECT_EQ(RestPopup::AdRecoveryValue(20, 100), 19);
    for (engine::Text* label : rest->_adBtnText) {
        EXPECT_NE(label->GetText().find("19"), std::string::npos) << label->GetText();
    }
    EXPECT_TRUE(rest->ShowsAvailable());
    EXPECT_FALSE(ChapterPageShown()) << "the chapter page is hidden while the rest place is open";
}

TEST_F(RestPlaceTest, TheFirstVisitShowsTheRestPlaceTutorialOnce) {
    // The reply to the clear needs a registered handler; without the tutorial group it would be
    // logged as not found and the id would not be recorded.
    ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterRunHandlers,
                                                 &ReceivePacketHandler::RegisterStationHandlers,
                                                 &ReceivePacketHandler::RegisterTutorialHandlers});
    // The fixture's SetUp marks tutorial 18 as seen. The list is emptied and given another id, so
    // the player has some progress but not this tutorial.
    State().UserInfo->TutorialList.clear();
    State().UserInfo->TutorialList.push_back({"2"});
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    ASSERT_NE(Ui().FindTutorial<Tutorial_18_Rest_Stage>(), nullptr);
    // A second Setup while the tutorial is still open must not stack another one, hence the count
    // of exactly one under the shared parent.
    rest->Setup(RestStage(), HeldRun()->UserDeckList);
    Tutorial_18_Rest_Stage* tutorial = Ui().FindTutorial<Tutorial_18_Rest_Stage>();
    ASSERT_NE(tutorial, nullptr);
    engine::SceneObject* stack = tutorial->Owner()->Parent();
    EXPECT_EQ(stack->GetComponentsInChildren<Tutorial_18_Rest_Stage>(false).size(), 1u);
    // The answer is in place before the close, because closing is what sends the request.
    Answer("outgame/tutorial-clear", Envelope("TutorialClear", {{"TutorialId", "18"}}));
    tutorial->OnClickClose();
    ASSERT_TRUE(Pump([&] { return server.Count("outgame/tutorial-clear") == 1 && QueueIdle(); }));
    EXPECT_EQ(server.Requests("outgame/tutorial-clear")[0].Json["TutorialId"], "18");
    EXPECT_EQ(log.CountErrors("Not Found Protocol Handler"), 0) << "the clear's reply has its handler";
    EXPECT_TRUE(IsTutorialCleared("18")) << "the reply records the id";
    EXPECT_EQ(Ui().FindTutorial<Tutorial_18_Rest_Stage>(), nullptr);
}

// ---- the heal choice through the server

struct RecoveryCase {
    std::string name;
    int curHp, maxHp;
    // What the server answers as SetHp and MaxHP; the stored values can differ from these.
    int replyHp, replyMax;
    // The result code of the reply: "Success" grants the heal, "Fail" must leave the run as it
    // was.
    std::string code;
    int expectHp, expectMax;
    // Whether the visit's choice is spent afterwards, both in the run and in the popup's look.
    bool used;
};

class RecoveryReply : public RestPlaceTest, public testing::WithParamInterface<RecoveryCase> {};

// Takes the heal through its confirmation box and compares the run with the reply. The request
// carries the stage, so its id is checked as well.
TEST_P(RecoveryReply, LandsTheNewHitPointsAndTheUsedLook) {
    const RecoveryCase& c = GetParam();
    Qorvel::InGameInfo& run = *HeldRun();
    run.CurHP = c.curHp;
    run.MaxHP = c.maxHp;
    // The start value of 70 separates the two outcomes: a granted reply's -5 is stored as 0, while
    // a refused one leaves 70 untouched.
    run.IngameBadge = 70;
    Answer(Qorvel::Paths::ShopRecovery,
           Envelope("ShopRecovery", {{"SetHp", c.replyHp}, {"MaxHP", c.replyMax}, {"Badge", -5}}, c.code));
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    ASSERT_TRUE(PressChoice(*rest, 0));
    MessageBoxConfirm* box = Box();
    ASSERT_NE(box, nullptr);
    box->Click_OK();
    // Counting the request alone is not enough, since the reply may still be waiting; the idle
    // queue shows that it has been handled.
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::ShopRecovery) == 1 && QueueIdle(); }));
    Run(2);
    EXPECT_EQ(server.Requests(Qorvel::Paths::ShopRecovery)[0].Json["Stage"]["Id"], RestStage().Id);
    EXPECT_EQ(run.CurHP, c.expectHp);
    EXPECT_EQ(run.MaxHP, c.expectMax);
    EXPECT_EQ(run.UseRestingPlace, c.used);
    EXPECT_EQ(run.IngameBadge, c.used ? 0 : 70) << "a granted heal stores the badges through the clamp";
    EXPECT_EQ(rest->ShowsUsed(), c.used);
    EXPECT_EQ(rest->ShowsAvailable(), !c.used);
    // The input lock must be gone after a refusal too, or the player could not choose again.
    EXPECT_FALSE(RequestLockUp());
}

// The new maximum has to apply before the hit points are clamped. In the first case a reply of 130
// of 130 would be cut to 100 under the old maximum; in the second, 90 is cut to the new maximum of
// 80. The refused case sends the first case's numbers again and expects 50 of 100 to stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecoveryReply,
    testing::Values(RecoveryCase{"RaisedMaximumKeepsTheWholeHeal", 50, 100, 130, 130, "Success", 130, 130, true},
                    RecoveryCase{"LoweredMaximumCapsTheHitPoints", 90, 100, 90, 80, "Success", 80, 80, true},
                    RecoveryCase{"RefusedChangesNothing", 50, 100, 130, 130, "Fail", 50, 100, false}),
    [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(RestPlaceTest, TheHealLocksInputUntilItsReplyIsHandled) {
    // The held reply keeps the request open until Release, which makes the time between sending
    // and handling observable.
    server.Answer(Qorvel::Paths::ShopRecovery,
                  testsupport::FakeGameServer::Held(testsupport::FakeGameServer::Json(
                      Envelope("ShopRecovery", {{"SetHp", 60}, {"MaxHP", 100}, {"Badge", 5}}).dump())));
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    ASSERT_TRUE(PressChoice(*rest, 0));
    ASSERT_NE(Box(), nullptr);
    Box()->Click_OK();
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    EXPECT_TRUE(RequestLockUp());
    server.Release();
    ASSERT_TRUE(Pump([&] { return QueueIdle() && !RequestLockUp(); }));
    EXPECT_TRUE(rest->ShowsUsed());
}

TEST_F(RestPlaceTest, CancellingTheHealBoxSendsNothing) {
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    ASSERT_TRUE(PressChoice(*rest, 0));
    ASSERT_NE(Box(), nullptr);
    Box()->Click_Cancel();
    // Gives a wrongly sent request time to reach the server, so that the count of 0 means
    // something.
    PumpFrames(10);
    EXPECT_EQ(server.Count(Qorvel::Paths::ShopRecovery), 0);
    EXPECT_TRUE(rest->ShowsAvailable());
}

// ---- the look and leaving

TEST_F(RestPlaceTest, AResumedVisitStartsFromTheServersUse) {
    // Set before opening, as when a run is resumed after the choice was already made.
    HeldRun()->UseRestingPlace = true;
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    EXPECT_TRUE(rest->ShowsUsed());
    for (engine::SceneObject* panel : rest->_goContents) {
        EXPECT_TRUE(panel->Find("Off")->ActiveSelf());
        EXPECT_FALSE(panel->Find("On")->ActiveSelf());
    }
    EXPECT_FALSE(rest->_descText->Owner()->ActiveSelf());
    // The server's word also works in the other direction: a delivered false brings the open popup
    // back to its available look, with the description shown again.
    Deliver("UsingRestPlace", {{"UseRestingPlace", false}});
    EXPECT_TRUE(rest->ShowsAvailable());
    EXPECT_TRUE(rest->_descText->Owner()->ActiveSelf());
    for (engine::SceneObject* panel : rest->_goContents) {
        EXPECT_TRUE(panel->Find("On")->ActiveSelf());
    }
}

TEST_F(RestPlaceTest, LeavingTwiceSendsOneRequestAndARefusedLeaveCanBeRepeated) {
    HeldRun()->UseRestingPlace = true;
    // The timer's value is what the leave request must report as PlayTime.
    Bar()->SetTimer(45);
    // A refusal keeps the rest place open, which the repeated leave at the end of the test depends
    // on.
    Answer(Qorvel::Paths::ClearStageOutgame, Envelope("ClearStageOutgame", ordered_json::object(), "Fail"));
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    ASSERT_TRUE(Press(rest, "BtnLeave"));
    ASSERT_TRUE(Press(rest, "BtnLeave"));
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::ClearStageOutgame) == 1 && QueueIdle(); }));
    // Extra frames after the queue is idle would bring out a second request from the second press.
    PumpFrames(5);
    EXPECT_EQ(server.Count(Qorvel::Paths::ClearStageOutgame), 1);
    EXPECT_EQ(server.Requests(Qorvel::Paths::ClearStageOutgame)[0].Json["PlayTime"], 45);
    // Refused: the way out works again.
    ASSERT_TRUE(Press(rest, "BtnLeave"));
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::ClearStageOutgame) == 2 && QueueIdle(); }));
}

// ---- the advert heal

struct AdOpeningCase {
    std::string name;
    // Advert heals already taken in this run; in these cases one is enough to use up the offer.
    int taken;
    bool showAd;
    bool offered;
};

class AdHealOpening : public RestPlaceTest, public testing::WithParamInterface<AdOpeningCase> {};

// The advert button stays visible in every case and only its interactability changes. The free
// button is hidden throughout, yet its interactable state must follow the same rule.
TEST_P(AdHealOpening, IsOfferedBelowTheCountAndWithoutAnAdvertThisStage) {
    const AdOpeningCase& c = GetParam();
    HeldRun()->RestAreaRecoveryHpCount = c.taken;
    HeldRun()->ShowAd = c.showAd;
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    EXPECT_TRUE(rest->_goAdBtns->ActiveSelf());
    EXPECT_TRUE(rest->_adBtn->Owner()->ActiveSelf());
    EXPECT_FALSE(rest->_adFreeBtn->Owner()->ActiveSelf());
    EXPECT_EQ(rest->_adBtn->Interactable(), c.offered);
    EXPECT_EQ(rest->_adFreeBtn->Interactable(), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdHealOpening,
                         testing::Values(AdOpeningCase{"NoneTaken", 0, false, true},
                                         AdOpeningCase{"CountReached", 1, false, false},
                                         AdOpeningCase{"AdvertAlreadyThisStage", 0, true, false}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

class AdHealReward : public RestPlaceTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        RestPlaceTest::SetUp();
        UseStandInAdverts();
    }
};

// The advert heal has its own counter and must not spend the visit's choice, so the place stays
// available whether the reward is granted or refused.
TEST_P(AdHealReward, HealsCountsAndGreysOnlyOnAGrantedReward) {
    const bool granted = GetParam();
    Qorvel::InGameInfo& run = *HeldRun();
    // Only 10 below the maximum, so a heal of about 20 overshoots and shows the clamp: 90 + 20
    // would be 110, but 100 is stored.
    run.CurHP = 90;
    run.MaxHP = 100;
    Answer("ad/reward/AD_REST_HP", Envelope("AdReward", {{"AdId", "AD_REST_HP"}, {"Remained", 0}, {"AddValue", 20}},
                                            granted ? "Success" : "Fail"));
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    ASSERT_TRUE(Press(rest, "AdBtns/BtnAd"));
    ASSERT_TRUE(Pump([&] { return server.Count("ad/reward/AD_REST_HP") == 1 && QueueIdle(); }));
    PumpFrames(10);
    EXPECT_EQ(log.HasError("보상 관련 처리 확인"), !granted) << "the refusal is logged";
    EXPECT_EQ(run.CurHP, granted ? 100 : 90) << "clamped at the maximum";
    EXPECT_EQ(run.RestAreaRecoveryHpCount, granted ? 1 : 0);
    EXPECT_EQ(rest->_adBtn->Interactable(), !granted);
    EXPECT_FALSE(run.UseRestingPlace) << "the advert heal is not the visit's choice";
    EXPECT_TRUE(rest->ShowsAvailable());
}

INSTANTIATE_TEST_SUITE_P(Reward, AdHealReward, testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Granted") : std::string("Refused"); });

// ---- enchant and removal

TEST_F(RestPlaceTest, TheEnchantListOffersTheEnchantableCardsAndItsResultTurnsThePlaceUsed) {
    // Places an already enchanted card between two plain ones. Each listed card must have a row
    // with an enchanted form, and the first entry must be the deck's first card.
    Qorvel::InGameInfo& run = *HeldRun();
    run.UserDeckList[0].SkillId = "C1_STRIKE";
    run.UserDeckList[1].SkillId = "C1_STRIKE_E";
    run.UserDeckList[2].SkillId = "C1_GUARD";
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    ASSERT_TRUE(PressChoice(*rest, 1));
    EventCardListPopup* list = Ui().FindPopup<EventCardListPopup>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->PopupType(), EventCardPopupType::ReinforceCard);
    for (const Qorvel::Skill_UserInfo& card : list->Cards()) {
        const Qorvel::SkillData* row = util::GetSkill(card.SkillId.value_or(""));
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->EnchantID.empty()) << card.SkillId.value_or("");
    }
    EXPECT_EQ(list->Cards()[0].InstanceId, run.UserDeckList[0].InstanceId);

    // The delivered message carries the whole deck as well as the enchanted card, so the deck is
    // written out from the run's cards with their instance ids kept.
    ordered_json deck = ordered_json::array();
    for (const Qorvel::Skill_UserInfo& card : run.UserDeckList) {
        deck.push_back(Card(card.InstanceId, card.SkillId.value_or("")));
    }
    const int first = run.UserDeckList[0].InstanceId;
    Deliver("ShopEnchantCard",
            {{"enchantCardList", ordered_json::array({Card(first, "C1_STRIKE_E")})}, {"UserDeckList", deck}, {"Badge", 3}});
    Run(1);
    // The used look is checked once the card result has been confirmed, not straight after the
    // delivery.
    ConfirmCardResult();
    EXPECT_TRUE(rest->ShowsUsed());
}

TEST_F(RestPlaceTest, TheRemovalListTurnsThePlaceUsedWithTheNewDeck) {
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    ASSERT_TRUE(PressChoice(*rest, 2));
    EventCardListPopup* list = Ui().FindPopup<EventCardListPopup>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->PopupType(), EventCardPopupType::RestRemoveCard);
    ASSERT_FALSE(list->Cards().empty());
    // The instance id names the card to remove; the skill id would not do, as a deck can hold the
    // same skill more than once.
    const int removed = list->Cards()[0].InstanceId;
    Deliver("ShopRemoveCard", {{"RemoveCard", Card(removed, list->Cards()[0].SkillId.value_or(""))}});
    Run(1);
    // The removal popup is closed before the checks, which then expect the rest place's own deck
    // list to be one card shorter.
    CloseRemoval();
    Run(2);
    EXPECT_EQ(rest->DeckList().size(), std::size_t(DeckSize - 1));
    EXPECT_TRUE(rest->ShowsUsed());
}

TEST_F(RestPlaceTest, NoRemovableCardShowsTheBoxAndNoList) {
    // Emptied before opening, because OpenRest hands this deck to the popup's Setup.
    HeldRun()->UserDeckList.clear();
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    ASSERT_TRUE(PressChoice(*rest, 2));
    ASSERT_NE(Box(), nullptr);
    // Compared through the string table, so the check holds whatever the table's wording is.
    EXPECT_EQ(Box()->textMessage->GetText(), StringHelper::GetString("쉼터_카드제거_제거불가"));
    EXPECT_EQ(Ui().FindPopup<EventCardListPopup>(), nullptr);
}

// ---- the shop choice

TEST_F(RestPlaceTest, TheShopIsFetchedOnceAndADoubleTapOpensOneShop) {
    // Held so that both presses fall before the reply; a fast answer would let the first shop open
    // and hide the double tap.
    server.Answer(Qorvel::Paths::CardShopList,
                  testsupport::FakeGameServer::Held(testsupport::FakeGameServer::Json(
                      Envelope("CardShopList", {{"StageID", RestStage().Id}, {"CardList", Offer()}}).dump())));
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    ASSERT_TRUE(PressChoice(*rest, 3));
    ASSERT_TRUE(PressChoice(*rest, 3));
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    EXPECT_TRUE(rest->ShopListPending());
    server.Release();
    ASSERT_TRUE(Pump([&] { return QueueIdle() && Ui().FindPopup<CardShopPopup>() != nullptr; }));
    // Leaves time for a second request or a second shop to appear before both are counted.
    PumpFrames(5);
    EXPECT_EQ(server.Count(Qorvel::Paths::CardShopList), 1);
    EXPECT_EQ(server.Requests(Qorvel::Paths::CardShopList)[0].Json["StageID"], RestStage().Id);
    EXPECT_EQ(OpenShops(), 1u);
    ASSERT_TRUE(rest->Cards().has_value());
    EXPECT_EQ(rest->Cards()->size(), Offer().size());

    // The handler sets an open shop up again rather than stacking one.
    Deliver("CardShopList", {{"StageID", RestStage().Id}, {"CardList", Offer()}});
    EXPECT_EQ(OpenShops(), 1u);

    // Reopened in the same visit: the cached offer, no request.
    CloseShop();
    ASSERT_TRUE(PressChoice(*rest, 3));
    PumpFrames(10);
    // The count is still 1 after the reopening, so the offer of three cards came from the popup's
    // cache.
    EXPECT_EQ(server.Count(Qorvel::Paths::CardShopList), 1);
    ASSERT_NE(Ui().FindPopup<CardShopPopup>(), nullptr);
    EXPECT_EQ(Ui().FindPopup<CardShopPopup>()->Offer().size(), Offer().size());

    // Any change of the look drops the cache: the next opening fetches again.
    CloseShop();
    rest->RefreshUI();
    ASSERT_TRUE(PressChoice(*rest, 3));
    // The held answer is still set up on the server, so this second request waits too and needs
    // its own Release.
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    server.Release();
    ASSERT_TRUE(Pump([&] { return QueueIdle(); }));
    EXPECT_EQ(server.Count(Qorvel::Paths::CardShopList), 2);
}

TEST_F(RestPlaceTest, AFailedShopListLetsTheShopBeTappedAgain) {
    server.Answer(Qorvel::Paths::CardShopList, testsupport::FakeGameServer::Status(500));
    RestPopup* rest = OpenRest();
    ASSERT_NE(rest, nullptr);
    ASSERT_TRUE(PressChoice(*rest, 3));
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::CardShopList) == 1 && QueueIdle(); }));
    PumpFrames(5);
    EXPECT_TRUE(log.HasError("/ingame/card-shop-list):"));
    // If the pending mark stayed set after the error, the next press would be taken for a double
    // tap and ignored.
    EXPECT_FALSE(rest->ShopListPending());
    // Closes a message box if the failure put one up; the test goes on either way, as the box
    // itself is not what it checks.
    if (MessageBoxConfirm* box = Box()) {
        box->Click_OK();
        PumpFrames(5);
    }
    // Replaces the status 500 answer, so the same press now succeeds and the total reaches two
    // requests.
    Answer(Qorvel::Paths::CardShopList, Envelope("CardShopList", {{"StageID", RestStage().Id}, {"CardList", Offer()}}));
    ASSERT_TRUE(PressChoice(*rest, 3));
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::CardShopList) == 2 && QueueIdle(); }));
    PumpFrames(3);
    EXPECT_NE(Ui().FindPopup<CardShopPopup>(), nullptr);
}

} // namespace
