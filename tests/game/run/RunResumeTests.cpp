// Resume through the lobby scene's entry: the scene asks where the player stands, and the run handlers rebuild
// the run and open its screen, frame by frame against the fake server.

#include "RunScenario.h"

#include "app/scenes/UISceneLoader.h"
#include "game/lobby/home/StageLobby.h"
#include "game/run/Chapter_Root.h"
#include "net/messages/Paths.h"

#include "support/FakeGameServer.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::ordered_json;
using testsupport::FakeGameServer;
using Define::UserState;

// The base set-up leaves the profile in IsChapter with no run held. A test that starts from
// another place calls SetProfile or HoldRun before the lobby scene is entered, because the entry
// picks its request from that state.
class RunResumeTest : public runtest::RunScenarioTest {
protected:
    void SetUp() override {
        RunScenarioTest::SetUp();
        // Loading the lobby scene creates a StageLobby, so the tests go through the real entry
        // instead of calling a handler for it.
        OnLobbyScene = [] { engine::SceneObject::Create("StageLobby")->AddComponent<StageLobby>(); };
    }
    // Wraps an envelope in a reply that the server keeps back until Release(). That gives a test a
    // stretch of frames in which the request has arrived but is still unanswered, which is where
    // the lock and the absent page are checked.
    static FakeGameServer::Reply Held(const ordered_json& envelope) {
        return FakeGameServer::Held(FakeGameServer::Json(envelope.dump()));
    }
    Chapter_Root* ChapterPage() const { return UIManager::Instance()->Find<Chapter_Root>(); }
};

// No run is held here, so the three clears in the reply have nothing to be compared with and the
// page must open without the clear animation.
TEST_F(RunResumeTest, InAChapterTheEntryAsksForTheMoveAndTheReplyOpensTheChapterPageWithoutAClear) {
    server.AnswerOnce(Qorvel::Paths::MoveChapter, Held(Envelope("MoveChapter", scenario.MoveChapter(3))));
    engine::Task<void> move = UISceneLoader::MoveToLobby();
    // A held count of 1 means the request has reached the server, so reading the first recorded
    // request with at(0) is valid from here on.
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    EXPECT_EQ(loads["Lobby"], 1);
    const FakeGameServer::Request asked = server.Requests(Qorvel::Paths::MoveChapter).at(0);
    EXPECT_EQ(asked.Method, "POST");
    EXPECT_TRUE(asked.Body.empty());
    EXPECT_TRUE(RequestLockUp());
    // Some more frames pass while the reply is held, so a page that opened too early would have
    // time to show up.
    PumpFrames(5);
    EXPECT_EQ(ChapterPage(), nullptr) << "nothing opens before the reply";
    EXPECT_TRUE(RequestLockUp());

    server.Release();
    // The page can be found before the exchange has ended, so the wait also covers the queue; the
    // lock is expected to be gone only after that.
    ASSERT_TRUE(Pump([&] { return ChapterPage() != nullptr && QueueIdle(); }));
    EXPECT_FALSE(ChapterPage()->IsClearState());
    EXPECT_FALSE(RequestLockUp());
    ASSERT_NE(HeldRun(), nullptr);
    EXPECT_EQ(HeldRun()->ChapterInfo->ClearList.size(), 3u);
    ASSERT_TRUE(Pump([&] { return move.IsCompleted() && Curtain() == nullptr; }));
    EXPECT_TRUE(move.IsSucceeded());
}

// The held run has one clear and the reply has five. A ClearList of 5 at the end therefore proves
// that the reply replaced the held run and that the battle did not start from the old one.
TEST_F(RunResumeTest, InABattleTheEntryAsksForTheRunUnderTheLockAndTheReplyLoadsTheBattle) {
    SetProfile(UserState::IsBattle);
    HoldRun(1);
    server.AnswerOnce(Qorvel::Paths::RequestIngameInfo,
                      Held(Envelope("RequestIngameInfo", {{"ingameInfo", scenario.InGameInfo(5)}})));
    engine::Task<void> move = UISceneLoader::MoveToLobby();
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    const FakeGameServer::Request asked = server.Requests(Qorvel::Paths::RequestIngameInfo).at(0);
    EXPECT_EQ(asked.Json["Id"], "Qorvel.BattleStart");
    EXPECT_EQ(asked.Json["StageID"], 0);
    EXPECT_EQ(asked.Json["ChapterID"], 0);
    EXPECT_TRUE(RequestLockUp());
    EXPECT_EQ(ActiveSceneName(), "Lobby");

    server.Release();
    // The scene name changes as part of handling the reply, so the queue is waited for too before
    // the run is inspected.
    ASSERT_TRUE(Pump([&] { return ActiveSceneName() == "BattleNormal" && QueueIdle(); }));
    ASSERT_NE(HeldRun(), nullptr);
    EXPECT_EQ(HeldRun()->ChapterInfo->ClearList.size(), 5u) << "the run replaced by the server's";
    EXPECT_EQ(loads["BattleNormal"], 1);
    EXPECT_EQ(server.Count(Qorvel::Paths::MoveChapter), 0);
    EXPECT_TRUE(move.IsCompleted());
}

// A won battle's stage clear sets the state to IsChapter and goes back to the lobby scene, whose entry rebuilds
// the held run: one more clear than held, so the page plays the clear.
TEST_F(RunResumeTest, AfterAStageClearInABattleTheHeldRunIsRebuiltWithTheClearAnimation) {
    // The held run has stages 1 to 3 cleared and the reply has 1 to 4, so stage 4 is the new clear
    // that puts the page into its clear state.
    SetProfile(UserState::IsBattle);
    HoldRun(3);
    Answer(Qorvel::Paths::MoveChapter, Envelope("MoveChapter", scenario.MoveChapter(4)));
    Qorvel::LocalResponse::ClearStageComplete reply;
    reply.State = UserState::IsChapter;
    // The handler is called directly with a reply built in place, so no stage-clear request
    // reaches the server. The single MoveChapter counted below comes from the lobby entry that the
    // handler leads to.
    engine::Task<void> back = ReceivePacketHandler::ClearStageComplete(reply, Qorvel::ProtocolEnum::ResultCode::Success);
    ASSERT_TRUE(Pump([&] { return ChapterPage() != nullptr && QueueIdle(); }));
    EXPECT_TRUE(ChapterPage()->IsClearState());
    EXPECT_NE(ChapterPage()->SelectedChapterInfo(), nullptr) << "the page is set up with the run's map";
    EXPECT_EQ(server.Count(Qorvel::Paths::MoveChapter), 1);
    EXPECT_EQ(HeldRun()->ChapterInfo->ClearList.size(), 4u);
    ASSERT_TRUE(Pump([&] { return back.IsCompleted(); }));
}

// The two zero counts show that a player in the lobby triggers neither the chapter move nor the
// run request, so the three states lead to three separate requests.
TEST_F(RunResumeTest, InTheLobbyTheEntryAsksForTheLobbyMoveUnderTheLock) {
    SetProfile(UserState::IsLobby);
    server.AnswerOnce(Qorvel::Paths::MoveLobby, Held(Envelope("MoveLobby", ordered_json::object())));
    engine::Task<void> move = UISceneLoader::MoveToLobby();
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    EXPECT_EQ(server.Requests(Qorvel::Paths::MoveLobby).at(0).Method, "POST");
    EXPECT_TRUE(server.Requests(Qorvel::Paths::MoveLobby).at(0).Body.empty());
    EXPECT_TRUE(RequestLockUp());
    EXPECT_EQ(server.Count(Qorvel::Paths::MoveChapter), 0);
    EXPECT_EQ(server.Count(Qorvel::Paths::RequestIngameInfo), 0);
    EXPECT_EQ(ChapterPage(), nullptr);
    server.Release();
    // The reply has no handler in this fixture, yet the queue must still drain and the move must
    // still complete; the logged error is the expected trace of it.
    ASSERT_TRUE(Pump([&] { return QueueIdle() && move.IsCompleted(); }));
    EXPECT_TRUE(log.HasError("Not Found Protocol Handler")) << "the lobby's own handler is not bound here";
}

} // namespace
