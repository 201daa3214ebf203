/*
 * Checks how the client reacts to the replies that start a single run, move the player to the
 * chapter and resume a run: what is copied into the held run, which page opens, what the stored
 * clock becomes and which request follows. Some tests send a real request that the fake server
 * answers; others hand a reply in through Deliver, which leaves no entry in the server's request
 * list. Follow-up requests need frames to be pumped before the server sees them, so checks that
 * nothing was sent pump some frames first. The held run, the profile and the open pages are shared
 * state reached through State() and the manager singletons.
 */
#include "RunScenario.h"

#include "game/multi/MultiModeDoor.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/ChapterView.h"
#include "game/run/Chapter_Root.h"
#include "game/multi/MultiModeViews.h"
#include "game/run/SingleModeRewardInfoPopup.h"
#include "game/startup/GameStartHandlers.h"
#include "game/startup/platform/AD.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"

#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include "support/FakeGameServer.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;
using testsupport::FakeGameServer;
using Define::UserState;

class RunStateTest : public runtest::RunScenarioTest {
protected:
    NetworkManager& Network() { return *NetworkManager::Instance(); }
    // The server keeps such a reply back until Release(), so a test can look at the lock and the
    // pages while a request is in flight. HeldCount() reaching 1 tells that the request has
    // arrived.
    static FakeGameServer::Reply Held(const ordered_json& envelope) {
        return FakeGameServer::Held(FakeGameServer::Json(envelope.dump()));
    }
    // Looks the page up anew on each call, so it can serve as a pump condition; null means that no
    // chapter page is found at that moment.
    Chapter_Root* ChapterPage() const { return UIManager::Instance()->Find<Chapter_Root>(); }
    // The run's handlers and one more set, as the client binds them all (the fixture binds the run's alone).
    static void BindRunHandlersAnd(ReceivePacketHandler::Registration more) {
        ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterRunHandlers, more});
    }
};

// ---- SingleplayStart -----------------------------------------------------------------------------------------

TEST_F(RunStateTest, SingleplayStartAsksForTheChapterMoveAndTheLockStaysUpUntilThatReplyIsHandled) {
    // The start is answered at once and the chapter move is held back, which stops the flow
    // exactly between the two requests.
    Answer(Qorvel::Paths::SingleplayStart, Envelope("SingleplayStart", ordered_json::object()));
    server.AnswerOnce(Qorvel::Paths::MoveChapter, Held(Envelope("MoveChapter", scenario.MoveChapter(0))));
    Qorvel::SingleplayStart body;
    body.ChapterID = scenario.ChapterId;
    Network().Request(Qorvel::Paths::SingleplayStart, body);
    // The lock is expected as soon as Request returns, before a single frame is pumped.
    ASSERT_TRUE(RequestLockUp());

    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    EXPECT_TRUE(RequestLockUp()) << "no gap between the two locked requests";
    const std::vector<FakeGameServer::Request> moves = server.Requests(Qorvel::Paths::MoveChapter);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Method, "POST");
    // The chapter move carries no parameters, so even an empty JSON object in the body would fail
    // here.
    EXPECT_TRUE(moves[0].Body.empty()) << moves[0].Body;
    // With the second reply still held, ten more frames must neither lower the lock nor open the
    // page early.
    PumpFrames(10);
    EXPECT_TRUE(RequestLockUp());
    EXPECT_EQ(ChapterPage(), nullptr);

    server.Release();
    // The page alone is not enough to wait for: the lock is checked next, and the queue has to
    // finish with the reply first.
    ASSERT_TRUE(Pump([&] { return ChapterPage() != nullptr && QueueIdle(); }));
    EXPECT_FALSE(RequestLockUp());
    ASSERT_NE(HeldRun(), nullptr);
    EXPECT_EQ(HeldRun()->ChapterInfo->Id, scenario.ChapterId);
}

TEST_F(RunStateTest, RefusedSingleplayStartAsksNothing) {
    // The third argument replaces the envelope's result, so the reply arrives normally but reports
    // a refusal.
    Answer(Qorvel::Paths::SingleplayStart, Envelope("SingleplayStart", ordered_json::object(), "NotEnoughStamina"));
    Qorvel::SingleplayStart body;
    body.ChapterID = scenario.ChapterId;
    Network().Request(Qorvel::Paths::SingleplayStart, body);
    ASSERT_TRUE(Pump([&] { return server.Count(Qorvel::Paths::SingleplayStart) == 1 && QueueIdle(); }));
    // Gives a chapter move sent by mistake time to reach the server; a count of 0 read at once
    // would prove little.
    PumpFrames(10);
    EXPECT_EQ(server.Count(Qorvel::Paths::MoveChapter), 0);
    EXPECT_FALSE(RequestLockUp());
}

// ---- MoveChapter: the clear state -----------------------------------------------------------------------------

struct ClearStateCase {
    std::string name;
    int held;  // cleared stages of the held run; -1: no run held
    int reply; // cleared stages in the reply
    // Expected on the page and on its map alike. It is true only when the reply clears exactly one
    // stage more than the held run: 3 to 4 is true, 3 to 5 is false.
    bool isClearState;
};

class MoveChapterClearState : public RunStateTest, public testing::WithParamInterface<ClearStateCase> {};

// The order matters because the reply overwrites the held clear list. Going from 3 to 4, a
// comparison made after the copy would see 4 against 4 and miss the newly cleared stage.
TEST_P(MoveChapterClearState, ComesFromTheHeldClearListBeforeTheCopy) {
    const ClearStateCase& c = GetParam();
    // With -1 no run is held, so there is nothing to compare with and even four cleared stages in
    // the reply are no fresh clear.
    if (c.held >= 0) {
        HoldRun(c.held);
    }
    Deliver("MoveChapter", scenario.MoveChapter(c.reply));
    Chapter_Root* page = ChapterPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->IsClearState(), c.isClearState);
    ASSERT_NE(page->SelectedChapterInfo(), nullptr) << "the page is set up with the run's map";
    EXPECT_EQ(page->SelectedChapterInfo()->IsClearState(), c.isClearState);
    ASSERT_NE(HeldRun(), nullptr);
    // Whatever the flag says, the held list ends up as long as the reply's.
    EXPECT_EQ(HeldRun()->ChapterInfo->ClearList.size(), static_cast<std::size_t>(c.reply));
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveChapterClearState,
                         testing::Values(ClearStateCase{"NoRunHeldAndAClearList", -1, 4, false},
                                         ClearStateCase{"ThreeToFour", 3, 4, true},
                                         ClearStateCase{"ThreeToThree", 3, 3, false},
                                         ClearStateCase{"ThreeToFive", 3, 5, false},
                                         ClearStateCase{"ZeroToOne", 0, 1, true}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

// ---- MoveChapter: the run clock -------------------------------------------------------------------------------

struct ClockCase {
    std::string name;
    // Seconds already in the settings under SingleTimerKey() when the reply arrives; 0 counts as
    // no clock.
    int stored;
    std::int64_t playTime;
    bool barOpen;
    int expectedStored;
    // When true, the bar's own clock must be running from the play time as well. When false,
    // nothing is asserted about the bar.
    bool setTimer;
};

class MoveChapterClock : public RunStateTest, public testing::WithParamInterface<ClockCase> {};

// Three things must hold together: the stored clock is 0, the battle bar is open and the play time
// is above 0. A stored 125 survives a play time of 300, a stored 0 becomes 300, and without the
// bar it stays 0.
TEST_P(MoveChapterClock, IsSeededFromThePlayTimeOnlyWhenTheStoredClockIsZero) {
    const ClockCase& c = GetParam();
    engine::Settings::Current().SetInt(SingleTimerKey(), c.stored);
    Hud_Battle* bar = nullptr;
    if (c.barOpen) {
        bar = UIManager::Instance()->PushHud<Hud_Battle>();
        ASSERT_NE(bar, nullptr);
    } else {
        // A chapter page pushed now would put the bar up; an open page whose HUD was emptied has none.
        ASSERT_NE(UIManager::Instance()->Push<Chapter_Root>(), nullptr);
        // Has to come after the push, since pushing the page is what puts the bar up. The reply
        // then finds the page open and no bar.
        UIManager::Instance()->ClearHud();
    }
    ordered_json reply = scenario.MoveChapter(2);
    reply["PlayTime"] = c.playTime;
    Deliver("MoveChapter", reply);
    EXPECT_EQ(StoredClock(), c.expectedStored);
    // The key is spelled out here, which pins both its format and the fact that each user id has
    // its own clock.
    EXPECT_EQ(engine::Settings::Current().GetInt("SINGLE_TIMER_" + std::to_string(State().UserId()), 0),
              c.expectedStored);
    if (c.setTimer) {
        // The bar's clock restarted from the play time.
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->SingleClockRunning());
        EXPECT_EQ(bar->singleTime, c.playTime);
    }
    EXPECT_NE(ChapterPage(), nullptr);
}

// A play time of 1 is the smallest that is taken; 0 leaves both the stored clock and the bar
// alone.
INSTANTIATE_TEST_SUITE_P(Cases, MoveChapterClock,
                         testing::Values(ClockCase{"Stored125Kept", 125, 300, true, 125, false},
                                         ClockCase{"Stored0WithTheBarTakes300", 0, 300, true, 300, true},
                                         ClockCase{"Stored0WithoutTheBarNothing", 0, 300, false, 0, false},
                                         ClockCase{"PlayTime0Nothing", 0, 0, true, 0, false},
                                         ClockCase{"PlayTime1Taken", 0, 1, true, 1, true}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

// ---- MoveChapter: the copy and the routes ---------------------------------------------------------------------

TEST_F(RunStateTest, EveryFieldIsCopiedAndWhatTheReplyDoesNotCarryIsKept) {
    HoldRun(2);
    Qorvel::InGameInfo* held = HeldRun();
    // The values from here to RestAreaRemoveCookCount belong to fields the reply does not carry.
    // They are set to recognisable content so that a copy replacing the whole run would show.
    held->RewCardList = {"C1_HEAL"};
    held->ReceiveRewCard = true;
    held->RewBadge = 15;
    held->RewInstanceBuffId = scenario.SnackId;
    held->ShopCardList.resize(2);
    held->EventParams[Qorvel::StageEventType::GainCard] = {1, "C1_RALLY"};
    held->RestAreaRemoveCookCount = 2;
    // Deliberately differs from the scenario's player, so the later check proves that the id was
    // overwritten.
    held->UserId = 1;
    // Kept to compare addresses: the reply must be written into the existing object, not put a new
    // one in its place.
    const auto* before = held;

    ordered_json reply = scenario.MoveChapter(3);
    reply["IngameBadge"] = 77;
    reply["CurHP"] = 90; // above the maximum: copied as it stands
    reply["MaxHP"] = 50;
    reply["FoodGachaId"] = scenario.SnackId;
    reply["EquipmentCardGet"] = {"C1_SKIN_CARD"};
    reply["RestartCount"] = 1;
    reply["CardRewardSkipCount"] = 0;
    reply["RandomBlockChangeCount"] = 2;
    reply["ShowAd"] = true;
    Deliver("MoveChapter", reply);

    Qorvel::InGameInfo* run = HeldRun();
    ASSERT_EQ(run, before) << "the held run object stays";
    EXPECT_EQ(run->UserId, runtest::RunScenario::PlayerId);
    EXPECT_EQ(run->GameId, runtest::RunScenario::GameId);
    EXPECT_EQ(run->GameType, Define::GameType::Single);
    // MoveChapter(3) lists the cleared stages by id, counted from 1, which gives 1, 2 and 3.
    EXPECT_EQ(run->ChapterInfo->ClearList, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(run->ChapterInfo->StageList.size(), 10u);
    EXPECT_EQ(run->UserDeckList.size(), scenario.DeckCards.size());
    EXPECT_EQ(run->IngameBadge, 77);
    EXPECT_EQ(run->CurHP, 90);
    EXPECT_EQ(run->MaxHP, 50);
    EXPECT_EQ(run->FoodGachaId.value_or(""), scenario.SnackId);
    ASSERT_EQ(run->EquipmentCardGet.size(), 1u);
    EXPECT_EQ(run->EquipmentCardGet[0].value_or(""), "C1_SKIN_CARD");
    EXPECT_EQ(run->RestartCount, 1);
    EXPECT_EQ(run->CardRewardSkipCount, 0);
    EXPECT_EQ(run->RandomBlockChangeCount, 2);
    EXPECT_EQ(run->StageClearSecs, (std::map<int, int>{{1, 3}, {2, 95}}));
    EXPECT_EQ(run->ChapterOptionInfo.at(Qorvel::ChapterOptionInfoType::StartBadge), 30);
    EXPECT_TRUE(run->ShowAd);
    EXPECT_EQ(run->PlayTime, 300);
    // Not carried by the reply: kept.
    EXPECT_EQ(run->RewCardList, (std::vector<std::string>{"C1_HEAL"}));
    EXPECT_TRUE(run->ReceiveRewCard);
    EXPECT_EQ(run->RewBadge, 15);
    EXPECT_EQ(run->RewInstanceBuffId.value_or(""), scenario.SnackId);
    EXPECT_EQ(run->ShopCardList.size(), 2u);
    EXPECT_EQ(run->EventParams.count(Qorvel::StageEventType::GainCard), 1u);
    EXPECT_EQ(run->RestAreaRemoveCookCount, 2);
    // The user state in the reply goes to the profile and not only into the run; it also picks the
    // route taken after the copy.
    EXPECT_EQ(State().UserInfo->State, UserState::IsChapter);
}

TEST_F(RunStateTest, SingleRunClosesTheRewardInfoPopupAndReusesTheOpenChapterPage) {
    UIManager* ui = UIManager::Instance();
    // The popup is open beforehand because a single run has to close it, unlike the friendly run
    // tested further down.
    ASSERT_NE(ui->PushPopup<SingleModeRewardInfoPopup>(), nullptr);
    Chapter_Root* open = ui->Push<Chapter_Root>();
    ASSERT_NE(open, nullptr);
    Deliver("MoveChapter", scenario.MoveChapter(1));
    EXPECT_EQ(ui->FindPopup<SingleModeRewardInfoPopup>(), nullptr);
    // The same pointer as before the reply: the open page is set up again and no second one is
    // pushed.
    EXPECT_EQ(ChapterPage(), open);
    EXPECT_NE(open->SelectedChapterInfo(), nullptr) << "the open page is set up with the run's map";
}

TEST_F(RunStateTest, LobbyStateCopiesTheFieldsLogsWrongStateAndOpensNothing) {
    ordered_json reply = scenario.MoveChapter(2);
    // The copy comes before the routing, so a state with no route still leaves the run and the
    // profile updated, and only the page is missing.
    reply["State"] = static_cast<int>(UserState::IsLobby);
    reply["IngameBadge"] = 42;
    Deliver("MoveChapter", reply);
    EXPECT_TRUE(log.HasError("Wrong State"));
    EXPECT_EQ(ChapterPage(), nullptr);
    ASSERT_NE(HeldRun(), nullptr);
    EXPECT_EQ(HeldRun()->IngameBadge, 42);
    EXPECT_EQ(State().UserInfo->State, UserState::IsLobby);
}

TEST_F(RunStateTest, FriendlyRunOpensTheChapterPageOnlyAndLeavesTheClockAndPopups) {
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui->PushPopup<SingleModeRewardInfoPopup>(), nullptr);
    // With the bar open and the stored clock at 0, a single run would take over the play time. The
    // clock staying at 0 therefore shows that a friendly run skips that step.
    ASSERT_NE(ui->PushHud<Hud_Battle>(), nullptr);
    ordered_json reply = scenario.MoveChapter(0);
    reply["gameType"] = static_cast<int>(Define::GameType::Friendly);
    Deliver("MoveChapter", reply);
    EXPECT_NE(ChapterPage(), nullptr);
    EXPECT_NE(ui->FindPopup<SingleModeRewardInfoPopup>(), nullptr);
    EXPECT_EQ(StoredClock(), 0);
}

TEST_F(RunStateTest, MultiRunWithoutAMatchingGameOpensTheRacePageWithNoRace) {
    MultiPlayManager* race = MultiPlayManager::Instance();
    Qorvel::MultiplayGameInfo other;
    other.SlotIndex = 1;
    other.InGameInfo.emplace();
    // A race is matched by the game id of its inner run. 999 is not the id in the reply, so no
    // slot qualifies.
    other.InGameInfo->GameId = 999;
    race->MultiplayGameInfo = {std::make_shared<Qorvel::MultiplayGameInfo>(other)};
    ordered_json reply = scenario.MoveChapter(0);
    reply["gameType"] = static_cast<int>(Define::GameType::Multi);
    Deliver("MoveChapter", reply);
    MultiModeChapter* page = UIManager::Instance()->Find<MultiModeChapter>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(race->CurrentMultiGameInfo, nullptr);
    EXPECT_EQ(page->Race(), nullptr);
    // The stages come from the run itself, so the page shows all ten even without a race.
    EXPECT_EQ(page->Stages().size(), 10u);
    EXPECT_EQ(ChapterPage(), nullptr);
}

TEST_F(RunStateTest, MultiRunTakesTheMatchingRaceRedrawsTheLobbyAndClosesTheWaitingRoom) {
    UIManager* ui = UIManager::Instance();
    MultiModeRoot* lobby = ui->Push<MultiModeRoot>();
    ASSERT_NE(lobby, nullptr);
    // The door buttons are collected while the lobby is at hand, so the same objects can be looked
    // at after the reply.
    std::vector<engine::Button*> doors;
    for (MultiModeDoor* door : lobby->Doors()) {
        doors.push_back(door->_btn);
    }
    ASSERT_EQ(doors.size(), 3u);
    for (engine::Button* door : doors) {
        // Switched off by hand to make the redraw visible: only a redraw of the lobby turns them
        // on again.
        door->SetInteractable(false);
    }
    ASSERT_NE(ui->Push<MultiModeWaitingRoom>(), nullptr);
    MultiPlayManager* race = MultiPlayManager::Instance();
    Qorvel::MultiplayGameInfo mine;
    mine.SlotIndex = 2;
    mine.InGameInfo.emplace();
    // This id equals the one in the reply, which makes slot 2 the current race.
    mine.InGameInfo->GameId = runtest::RunScenario::GameId;
    race->MultiplayGameInfo = {std::make_shared<Qorvel::MultiplayGameInfo>(mine)};
    ordered_json reply = scenario.MoveChapter(1);
    reply["gameType"] = static_cast<int>(Define::GameType::Multi);
    Deliver("MoveChapter", reply);

    ASSERT_NE(race->CurrentMultiGameInfo, nullptr);
    EXPECT_EQ(race->CurrentMultiGameInfo->SlotIndex, 2);
    EXPECT_EQ(race->CurrentMultiGameInfo, race->MultiplayGameInfo.front()) << "the slot record itself, not a copy";
    MultiModeChapter* page = ui->Find<MultiModeChapter>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->Race(), nullptr);
    EXPECT_EQ(page->Race()->SlotIndex, 2);
    EXPECT_EQ(ui->Find<MultiModeWaitingRoom>(), nullptr);
    for (engine::Button* door : doors) {
        EXPECT_TRUE(door->Interactable());
    }
}

TEST_F(RunStateTest, RefusedOrChapterlessRepliesChangeNothing) {
    HoldRun(2);
    const auto* held = HeldRun();
    ordered_json refused = scenario.MoveChapter(3);
    // A marker value: if any part of the refused reply were copied, the badge would read 1.
    refused["IngameBadge"] = 1;
    Deliver("MoveChapter", refused, "Fail");
    EXPECT_EQ(HeldRun(), held);
    EXPECT_EQ(HeldRun()->ChapterInfo->ClearList.size(), 2u);
    EXPECT_EQ(ChapterPage(), nullptr);

    ordered_json chapterless = scenario.MoveChapter(3);
    chapterless.erase("ChapterInfo");
    // The lobby state is a marker too. The profile still reading IsChapter shows that the missing
    // ChapterInfo is noticed before anything is copied.
    chapterless["State"] = static_cast<int>(UserState::IsLobby);
    Deliver("MoveChapter", chapterless);
    EXPECT_TRUE(log.HasError("MoveChapter: the reply holds no ChapterInfo"));
    EXPECT_EQ(HeldRun()->ChapterInfo->ClearList.size(), 2u);
    EXPECT_NE(HeldRun()->IngameBadge, 1);
    EXPECT_EQ(State().UserInfo->State, UserState::IsChapter);
    EXPECT_EQ(ChapterPage(), nullptr);

    // The same reply once more, now with no run held: the handler must not create a run just to
    // fill it.
    State().InGameInfo.reset();
    Deliver("MoveChapter", chapterless);
    EXPECT_EQ(HeldRun(), nullptr) << "no empty run is made";
    // One error for each of the two chapterless deliveries; the refused reply adds none of this
    // text.
    EXPECT_EQ(log.CountErrors("MoveChapter: the reply holds no ChapterInfo"), 2);
    // An advert fetch would need some frames to go out, and none of these replies may start one.
    PumpFrames(20);
    EXPECT_EQ(server.Count(Qorvel::Paths::AdCallback), 0);
}

// ---- MoveChapter: the advert list -----------------------------------------------------------------------------

TEST_F(RunStateTest, AHeldAdvertListSendsNoFetch) {
    // The advert list stays as the fixture made it. The next two tests show that an empty list and
    // a null one both lead to a fetch.
    Deliver("MoveChapter", scenario.MoveChapter(0));
    PumpFrames(30);
    EXPECT_EQ(server.Count(Qorvel::Paths::AdCallback), 0);
}

TEST_F(RunStateTest, AnEmptyAdvertListIsFetchedOnceWithoutLockAfterThePageIsSetUp) {
    // The fixture binds only the run's handlers, so without the advert set nothing would take in
    // the GetAdList reply.
    BindRunHandlersAnd(&ReceivePacketHandler::RegisterAdHandlers);
    State().AdList = std::make_shared<std::vector<Qorvel::UserAdInfo>>();
    ordered_json ads = ordered_json::array({{{"AdId", "AD_REST_HP"}, {"Count", 2}}});
    // Held back so that the page can be seen open while the list is still on its way.
    server.AnswerOnce(Qorvel::Paths::AdCallback, Held(Envelope("GetAdList", {{"AdList", ads}})));
    Deliver("MoveChapter", scenario.MoveChapter(0));
    EXPECT_NE(ChapterPage(), nullptr) << "the page does not wait for the list";
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    // The fetch runs in the background: the player is not locked out while it is pending.
    EXPECT_FALSE(RequestLockUp());
    const std::vector<FakeGameServer::Request> fetches = server.Requests(Qorvel::Paths::AdCallback);
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0].Method, "GET");
    server.Release();
    // The list is filled by the advert handler some frames after the release, so the test pumps
    // until it is no longer empty.
    ASSERT_TRUE(Pump([&] { return !State().AdList->empty(); }));
    EXPECT_EQ(State().AdList->at(0).AdId, "AD_REST_HP");
    EXPECT_EQ(State().AdList->at(0).Count, 2);
    EXPECT_TRUE(log.HasInfo("ad list: 1"));
}

TEST_F(RunStateTest, AMissingAdvertListIsFetchedAndARefusalIsLoggedWithTheServersText) {
    BindRunHandlersAnd(&ReceivePacketHandler::RegisterAdHandlers);
    // Null rather than empty, so the final check can tell that a refused fetch does not even leave
    // an empty list behind.
    State().AdList.reset();
    // The envelope is built directly here because it has to carry a message text. The expected log
    // line joins the request path and that text.
    Answer(Qorvel::Paths::AdCallback, testsupport::FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.GetAdList",
                                                                                ordered_json::object(), "Fail",
                                                                                std::string("ad service down")));
    Deliver("MoveChapter", scenario.MoveChapter(0));
    ASSERT_TRUE(Pump([&] { return log.HasError("ad/callback: ad service down"); }));
    EXPECT_EQ(server.Count(Qorvel::Paths::AdCallback), 1);
    EXPECT_EQ(State().AdList, nullptr);
}

// ---- RequestIngameInfo ----------------------------------------------------------------------------------------

TEST_F(RunStateTest, ResumeInABattleReplacesTheRunTakesTheRaceAndLoadsTheBattleScene) {
    // The state held in the profile decides what a resume does next; in a battle that is loading
    // the scene, with no further request.
    SetProfile(UserState::IsBattle);
    HoldRun(5);
    // A marker the resume reply does not set. A chapter move would keep it, but a resume replaces
    // the whole run and brings it back to 0.
    HeldRun()->RestAreaRemoveCookCount = 9;
    // Used only as an address for comparison and never read through, since the resume puts another
    // run in its place.
    const auto* old = HeldRun();
    MultiPlayManager* race = MultiPlayManager::Instance();
    Qorvel::MultiplayGameInfo mine;
    mine.SlotIndex = 1;
    mine.InGameInfo.emplace();
    mine.InGameInfo->GameId = runtest::RunScenario::GameId;
    race->MultiplayGameInfo = {std::make_shared<Qorvel::MultiplayGameInfo>(mine)};
    server.AnswerOnce(Qorvel::Paths::RequestIngameInfo,
                      Held(Envelope("RequestIngameInfo", {{"ingameInfo", scenario.InGameInfo(3)}})));

    // The lobby's entry asks with an empty battle-start body.
    Network().Request(Qorvel::Paths::RequestIngameInfo, Qorvel::BattleStart{});
    EXPECT_TRUE(RequestLockUp());
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    const FakeGameServer::Request asked = server.Requests(Qorvel::Paths::RequestIngameInfo).at(0);
    // Both ids are the defaults of an empty body, so the server is asked for the run in progress
    // and not for a particular stage.
    EXPECT_EQ(asked.Json["StageID"], 0);
    EXPECT_EQ(asked.Json["ChapterID"], 0);
    EXPECT_TRUE(RequestLockUp());
    server.Release();
    ASSERT_TRUE(Pump([&] { return ActiveSceneName() == "BattleNormal" && QueueIdle(); }));
    ASSERT_NE(HeldRun(), nullptr);
    EXPECT_NE(HeldRun(), old);
    EXPECT_EQ(HeldRun()->ChapterInfo->ClearList.size(), 3u);
    EXPECT_EQ(HeldRun()->RestAreaRemoveCookCount, 0) << "replaced whole, nothing merged";
    // The resume looks for the race by game id just as the chapter move does, here finding slot 1.
    ASSERT_NE(race->CurrentMultiGameInfo, nullptr);
    EXPECT_EQ(race->CurrentMultiGameInfo->SlotIndex, 1);
    EXPECT_EQ(loads["BattleNormal"], 1);
}

struct ResumeCase {
    std::string name;
    // The profile state at the moment the resume reply arrives; it alone chooses the follow-up
    // request.
    UserState held;
    std::string asked; // "" none
};

class ResumeByHeldState : public RunStateTest, public testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeByHeldState, AsksTheNextRequestUnderTheLock) {
    const ResumeCase& c = GetParam();
    SetProfile(c.held);
    // Each move is refused with its own reply, which changes nothing: only the lock is left to watch.
    BindRunHandlersAnd(&ReceivePacketHandler::RegisterGameStartHandlers);
    // Both moves get an answer, though at most one may be asked for. The single request counted
    // below shows that the other was not sent.
    server.AnswerOnce(Qorvel::Paths::MoveChapter, Held(Envelope("MoveChapter", ordered_json::object(), "Fail")));
    server.AnswerOnce(Qorvel::Paths::MoveLobby, Held(Envelope("MoveLobby", ordered_json::object(), "Fail")));
    Deliver("RequestIngameInfo", {{"ingameInfo", scenario.InGameInfo(2)}});
    ASSERT_NE(HeldRun(), nullptr);
    EXPECT_EQ(HeldRun()->ChapterInfo->ClearList.size(), 2u);
    // With no state there is nowhere to go: the run is still stored, but no request follows and
    // the lock stays down.
    if (c.asked.empty()) {
        PumpFrames(20);
        EXPECT_TRUE(server.Requests().empty());
        EXPECT_FALSE(RequestLockUp());
        return;
    }
    // Checked before any frame is pumped: the handler itself raises the lock with the follow-up
    // request, leaving no moment in which the player could act.
    EXPECT_TRUE(RequestLockUp());
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    const std::vector<FakeGameServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Path, c.asked);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_TRUE(requests[0].Body.empty());
    EXPECT_TRUE(RequestLockUp());
    server.Release();
    ASSERT_TRUE(Pump([&] { return QueueIdle(); }));
    EXPECT_FALSE(RequestLockUp());
}

INSTANTIATE_TEST_SUITE_P(Cases, ResumeByHeldState,
                         testing::Values(ResumeCase{"Chapter", UserState::IsChapter, "outgame/move-chapter"},
                                         ResumeCase{"Lobby", UserState::IsLobby, "outgame/move-lobby"},
                                         ResumeCase{"None", UserState::None, ""}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(RunStateTest, ResumeInAChapterRebuildsThroughTheChapterMove) {
    // The resume first stores a run with 3 cleared stages and then asks for this move. The clear
    // state is thus judged against the resumed run, which exists only because of that order.
    Answer(Qorvel::Paths::MoveChapter, Envelope("MoveChapter", scenario.MoveChapter(4)));
    Deliver("RequestIngameInfo", {{"ingameInfo", scenario.InGameInfo(3)}});
    ASSERT_TRUE(Pump([&] { return ChapterPage() != nullptr && QueueIdle(); }));
    EXPECT_TRUE(ChapterPage()->IsClearState()) << "3 held, 4 in the reply";
    EXPECT_EQ(HeldRun()->ChapterInfo->ClearList.size(), 4u);
    EXPECT_FALSE(RequestLockUp());
}

TEST_F(RunStateTest, ResumeWithoutARunOrRefusedChangesNothing) {
    HoldRun(2);
    const auto* held = HeldRun();
    // Two ways to fail: this reply has a run but is refused, the next one is accepted but has no
    // run. Neither may touch the held run or ask for a move.
    Deliver("RequestIngameInfo", {{"ingameInfo", scenario.InGameInfo(5)}}, "Fail");
    EXPECT_EQ(HeldRun(), held);
    Deliver("RequestIngameInfo", ordered_json::object());
    EXPECT_TRUE(log.HasError("RequestIngameInfo: the reply holds no ingameInfo"));
    EXPECT_EQ(HeldRun(), held);
    EXPECT_EQ(HeldRun()->ChapterInfo->ClearList.size(), 2u);
    PumpFrames(20);
    EXPECT_TRUE(server.Requests().empty());
}

} // namespace
