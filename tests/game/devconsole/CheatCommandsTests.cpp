// The cheat commands typed into the console, against the real request queue and the fake game server: the path
// and body each line sends and what the reply changes.
#include "game/devconsole/CheatMessages.h"
#include "game/devconsole/DevConsole.h"
#include "game/devconsole/UIConsoleDisplay.h"

#include "app/UtilLocks.h"
#include "app/views/MessageBoxTestSupport.h"
#include "data/tables/TableInstanceBuff.h"
#include "game/devconsole/ConsoleTestWorld.h"
#include "net/NetworkManager.h"
#include "net/ServerDefine.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "support/FakeGameServer.h"
#include "support/TableFixture.h"
#include "support/Wait.h"

#include "engine/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::FakeGameServer;
using Json = nlohmann::ordered_json;

// Sets up the world the cheat tests share: a fake game server, the client's global state with a
// fresh user, and an open console window. Tests type lines through DevConsole::ProcessCommand and
// then look in three places: the server's recorded requests, the captured log and the view's log
// list. Tests that need a run in progress use CheatRunTest further down, which builds on this one.
class CheatTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        // The cheat group is the one set of reply handlers registered here. A command whose real
        // reply is handled by another group is therefore answered with a cheat reply in the cases
        // below.
        ReceivePacketHandler::Register_RecvHandlers({&ReceivePacketHandler::RegisterCheatHandlers});
        // The address is asked of the server when the source is called, not copied now. The lambda
        // holds this fixture's pointer, so it must be replaced before the fixture goes away.
        NetworkManager::SetWebUrlSource([this] { return server.BaseUrl(); });
        ASSERT_NE(NetworkManager::Instance(), nullptr);
        state = ClientGlobalData::Instance();
        // The global state is shared between tests, so each one starts from a new user, and
        // TearDown drops it again.
        state->UserInfo = std::make_shared<Qorvel::UserInfo>();
        // A start value that tells the outcomes apart: a reply that is applied leaves 510, a
        // refused one leaves 10. Had the reply's 510 been added on top, the result would be 520.
        state->UserInfo->Gold = 10;
        window.emplace();
        view = window->View();
    }

    void TearDown() override {
        window.reset();
        consoletest::ResetConsole();
        // Replaces the lambda bound in SetUp. Without this the network manager would keep a source
        // that points into a destroyed fixture.
        ServerDefine::BindWebUrlSource();
        ReceivePacketHandler::Register_RecvHandlers({});
        state->UserInfo.reset();
        // SetUp creates no run, but some tests do. Dropping it here lets the "without a run" cases
        // hold whatever test ran before them.
        state->InGameInfo.reset();
        uitest::MessageBoxTest::TearDown();
    }

    // An empty queue alone is not enough, since a request already taken from it may still be in
    // progress. A missing manager counts as not idle, so a wait on this runs into its timeout and
    // does not pass by accident.
    static bool NetworkIdle() {
        NetworkManager* network = NetworkManager::Instance();
        return network && network->QueuedCount() == 0 && !network->IsProgress();
    }

    // Types the line and waits until `requests` have been answered.
    void Type(const std::string& line, std::size_t requests) {
        DC::DevConsole::Instance().ProcessCommand(line);
        // The count says the server has seen the requests, and the idle check says the client is
        // done with the replies, so callers can read the changed state at once. Using >= lets a
        // surplus request through here, which is why callers that care check the exact count. A
        // failed ASSERT leaves just this function, hence the ASSERT_NO_FATAL_FAILURE around its
        // calls.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return server.Requests().size() >= requests && NetworkIdle(); },
                                           "the cheat's requests", uitest::kStep));
    }

    FakeGameServer server;
    ClientGlobalData* state = nullptr;
    std::optional<consoletest::ConsoleWindow> window;
    DC::UIConsoleDisplay* view = nullptr;
};

// One typed line with the request it must cause, the reply the server gives and the change
// expected in the user. The last two members have defaults, so a row may end after its Reply and
// then expects success with no particular effect.
struct CheatCase {
    std::string Name;
    std::string Line;
    std::string Path;
    // A null Body means that the request must carry no Id at all, which the test checks instead of
    // comparing keys.
    Json Body; // the keys the body carries besides its Id
    std::string ReplyId;
    Json Reply; // the reply's payload
    std::string ResultCode = "Success";
    std::function<void(const Qorvel::UserInfo&)> Effect = [](const Qorvel::UserInfo&) {};
};

// Every key of `expected` is in `actual` with the same value; objects are compared key by key.
void ExpectCarries(const Json& actual, const Json& expected, const std::string& sent) {
    for (const auto& [key, value] : expected.items()) {
        // This has to be fatal: indexing a const Json with a key it lacks is undefined. In a
        // nested call it ends just that level, and the outer loop carries on with its next key.
        ASSERT_TRUE(actual.contains(key)) << key << " missing from " << sent;
        // Objects are descended into, so extra keys in the request are tolerated at every depth.
        // Arrays and plain values must match as a whole, including their type: the text "0" does
        // not equal the number 0.
        if (value.is_object()) {
            ExpectCarries(actual[key], value, sent);
        } else {
            EXPECT_EQ(actual[key], value) << key << " in " << sent;
        }
    }
}

// Takes WithParamInterface and not TestWithParam, because CheatTest already brings in the
// ::testing::Test base and a second one would be ambiguous.
class CheatLineTest : public CheatTest, public ::testing::WithParamInterface<CheatCase> {};

TEST_P(CheatLineTest, SendsItsBodyOnItsPathAndAppliesTheReply) {
    const CheatCase& c = GetParam();
    // The answer has to be in place before the line is typed, since the request goes out as soon
    // as the command runs.
    server.Answer(c.Path, FakeGameServer::Envelope(c.ReplyId, c.Reply, c.ResultCode));
    ASSERT_NO_FATAL_FAILURE(Type(c.Line, 1));
    const std::vector<FakeGameServer::Request> requests = server.Requests();
    // Type accepts one or more requests; this pins it to exactly one. It is also what makes
    // requests[0] valid.
    ASSERT_EQ(requests.size(), 1u);
    const FakeGameServer::Request& sent = requests[0];
    EXPECT_EQ(sent.Path, c.Path);
    if (c.Body.is_null()) {
        EXPECT_TRUE(sent.Json.is_null() || !sent.Json.contains("Id")) << sent.Body;
    } else {
        ExpectCarries(sent.Json, c.Body, sent.Body);
    }
    // Runs after Type has seen the network go idle, so the reply has already been handled, whether
    // it was applied or refused.
    c.Effect(*state->UserInfo);
    // OK reports that the command ran, not that the server agreed: the row answered with "Fail"
    // must show this line too.
    EXPECT_THAT(view->LogList(), ::testing::Contains("<color=#9EDBFF>OK</color>"));
}

// Builds the rows for CheatLineTest. Each Name becomes part of a test name, so it must be unique
// and made of letters, digits and underscores.
std::vector<CheatCase> Cases() {
    // Shared by many rows whose command has nothing to do with gold. The amounts are new totals:
    // "additem 골드 0 7" also ends at 510, not at 10 + 7.
    const Json goldReward = {{"Reward", {{"Currency", {{"Gold", 510}, {"Cash", 0}, {"PaidCash", 0}}}}}};
    return {
        {"AddGold",
         "addgold 500",
         "cheat/add-item",
         {{"Id", "Qorvel.CheatAddItem"}, {"ItemForm", {{"itemType", "골드"}, {"itemId", "0"}, {"itemValue", 500}}}},
         "Qorvel.LocalResponse.CheatAddItem",
         goldReward,
         "Success",
         [](const Qorvel::UserInfo& user) { EXPECT_EQ(user.Gold, 510); }},
        {"ARefusalChangesNothing",
         "addgold 500",
         "cheat/add-item",
         {{"Id", "Qorvel.CheatAddItem"}},
         "Qorvel.LocalResponse.CheatAddItem",
         goldReward,
         "Fail",
         [](const Qorvel::UserInfo& user) { EXPECT_EQ(user.Gold, 10); }},
        {"AddCash",
         "addcash 7",
         "cheat/add-item",
         {{"ItemForm", {{"itemType", "캐시"}, {"itemId", "0"}, {"itemValue", 7}}}},
         "Qorvel.LocalResponse.CheatAddItem",
         goldReward},
        {"AddExp",
         "addexp 30",
         "cheat/add-item",
         {{"ItemForm", {{"itemType", "유저경험치"}, {"itemId", "0"}, {"itemValue", 30}}}},
         "Qorvel.LocalResponse.CheatAddItem",
         goldReward},
        {"StaminaWithoutSecondsSendsZero",
         "SetStamina 5",
         "cheat/set-stamina",
         {{"Id", "Qorvel.CheatSetStamina"}, {"StaminaValue", 5}, {"Sec", 0}},
         "Qorvel.LocalResponse.CheatSetStamina",
         goldReward,
         "Success",
         [](const Qorvel::UserInfo& user) { EXPECT_EQ(user.Gold, 510); }},
        {"AllGemsDefaultToOne",
         "addallgem",
         "cheat/add-all-gem",
         {{"Id", "Qorvel.CheatAddAllGem"}, {"Count", 1}},
         "Qorvel.LocalResponse.CheatAddAllGem",
         goldReward,
         "Success",
         [](const Qorvel::UserInfo& user) { EXPECT_EQ(user.Gold, 510); }},
        {"AllScrolls",
         "addallscroll 3",
         "cheat/add-all-scroll",
         {{"Count", 3}},
         "Qorvel.LocalResponse.CheatAddAllScroll",
         goldReward},
        {"AddCharacter",
         "addcharacter 3",
         "cheat/add-character",
         {{"CharacterId", 3}},
         "Qorvel.LocalResponse.CheatAddCharacter",
         {{"Characters", {{{"Id", 3}, {"Level", 1}}}}},
         "Success",
         [](const Qorvel::UserInfo& user) {
             // The list is optional and a fresh user may have none, so its presence is checked
             // before it is read.
             ASSERT_TRUE(user.CharacterList.has_value());
             EXPECT_EQ(user.CharacterList->size(), 1u);
         }},
        {"ClearAllTutorialsKeepsTheFirstSixteen",
         "clearalltutorial",
         "cheat/cheat-clear-tutorial",
         {{"clearTutorial", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"}},
         "Qorvel.LocalResponse.CheatClearTutorial",
         {{"TutorialList", {{{"Id", "1"}}, {{"Id", "2"}}}}},
         "Success",
         [](const Qorvel::UserInfo& user) { EXPECT_EQ(user.TutorialList.size(), 2u); }},
        {"ClearTutorialTrimsItsList",
         "cleartutorial \" 3,4 \"",
         "cheat/cheat-clear-tutorial",
         {{"clearTutorial", "3,4"}},
         "Qorvel.LocalResponse.CheatClearTutorial",
         {{"TutorialList", Json::array()}}},
        {"AddItemByTypeText",
         "additem 골드 0 7",
         "cheat/add-Item",
         {{"Id", "Qorvel.CheatAddItem"}, {"ItemForm", {{"itemType", "골드"}, {"itemId", "0"}, {"itemValue", 7}}}},
         "Qorvel.LocalResponse.CheatAddItem",
         goldReward,
         "Success",
         [](const Qorvel::UserInfo& user) { EXPECT_EQ(user.Gold, 510); }},
        {"AddItemByTypeNumberSendsTheSame",
         "additem 2 0 7",
         "cheat/add-Item",
         {{"Id", "Qorvel.CheatAddItem"}, {"ItemForm", {{"itemType", "골드"}, {"itemId", "0"}, {"itemValue", 7}}}},
         "Qorvel.LocalResponse.CheatAddItem",
         goldReward},
        {"AddBadgeWithoutTheTopBarChangesNothing",
         "addbadge 40",
         "cheat/add-badge",
         {{"Id", "Qorvel.CheatAddBadge"}, {"AddValue", 40}},
         "Qorvel.LocalResponse.CheatAddBadge",
         {{"totalValue", 90}}},
        // Its reply belongs to the mission messages; any known reply stands in for it here.
        {"MissionClearHasNoBody", "mission-clear M_7", "cheat/mission/clear/M_7", nullptr,
         "Qorvel.LocalResponse.CheatAddAllGem", Json::object()},
    };
}

// Cases() is evaluated when the tests are registered, before any fixture exists, so rows cannot
// refer to the server or the state. The first row runs as
// Lines/CheatLineTest.SendsItsBodyOnItsPathAndAppliesTheReply/AddGold.
INSTANTIATE_TEST_SUITE_P(Lines, CheatLineTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.Name; });

// A line that must fail on the client, with the exact text of its error. No path or reply is
// needed because nothing may reach the server.
struct RefusedCase {
    std::string Name;
    std::string Line;
    std::string Error;
};

class CheatRefusedTest : public CheatTest, public ::testing::WithParamInterface<RefusedCase> {};

// Every row depends on the plain CheatTest world: there is no run, and the user is new. Giving
// this fixture a run would take away the reason for several of the refusals.
TEST_P(CheatRefusedTest, LogsAndSendsNothing) {
    const RefusedCase& c = GetParam();
    DC::DevConsole::Instance().ProcessCommand(c.Line);
    // The absence of a request is no event to wait for, so the test runs on for a fixed while
    // before it looks at the server.
    Run(10);
    EXPECT_THAT(server.Requests(), ::testing::IsEmpty());
    // A refusal may be logged as an error or as an exception depending on where it arises. The sum
    // must be 1, so it may not turn up as both, nor twice.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, c.Error) + log.Count(engine::LogLevel::Exception, c.Error), 1)
        << c.Line;
    // The view shows both kinds in the same "Error : " form, so one expected line serves all rows.
    EXPECT_THAT(view->LogList(), ::testing::Contains("<color=#FF5959>Error : " + c.Error + "</color>"));
}

// The rows stop at different stages: an unknown name, a missing parameter, or a check made by the
// command itself. "setstamina" fails on its letter case alone, as "SetStamina 5" is accepted in
// the rows above.
INSTANTIATE_TEST_SUITE_P(
    Lines, CheatRefusedTest,
    ::testing::Values(RefusedCase{"NamesMatchInTheirOwnCase", "setstamina 5", "Command not found."},
                      RefusedCase{"NegativeStamina", "SetStamina -1", "0 보다 작음"},
                      RefusedCase{"GoldNeedsItsAmount", "addgold", "Parameter 'gold' is required."},
                      RefusedCase{"CardOutsideABattle", "addcard S_1", "can't access battle"},
                      RefusedCase{"CustomCardsOutsideABattle", "addcustomcard", "can't access battle"},
                      RefusedCase{"HpOutsideABattle", "addhp 2 50", "not exist battle scene"},
                      RefusedCase{"ClearStageWithoutARun", "clearstage", "not exist ingameData"},
                      RefusedCase{"DirectBossWithoutARun", "directboss", "not exist ingameData"},
                      RefusedCase{"ChangeStageInTheLobby", "changestage 전투 1", "not working in lobby"},
                      RefusedCase{"UnknownEquipment", "addequip nosuch", "not exist equipment"},
                      RefusedCase{"SnackPositionPastTheTable", "addcook2 -1", "not found buff id"}),
    [](const auto& info) { return info.param.Name; });

TEST_F(CheatTest, ClearChapterNeverSendsAndComplainsDuringARun) {
    DC::DevConsole::Instance().ProcessCommand("clearchapter 101");
    // An empty run is enough here; the complaint needs no chapter data. The same line is typed
    // before and after this step so that the run is the one difference between the two.
    state->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
    DC::DevConsole::Instance().ProcessCommand("clearchapter 101");
    Run(10);
    EXPECT_THAT(server.Requests(), ::testing::IsEmpty());
    // Counted after both lines, so 1 means that just one of them complained. Two would mean the
    // command also objects when no run exists.
    EXPECT_EQ(log.CountErrors("working situation - not ingame"), 1);
}

TEST_F(CheatTest, TwoActiveLogViewsSendTwice) {
    // A second log view under the same host: every instance command runs on both.
    engine::SceneObject* second = engine::SceneObject::Create("SecondView");
    // Adding the component is enough for the console to find this view as a second instance.
    second->AddComponent<DC::UIConsoleDisplay>();
    // One prepared answer serves both requests, as they go to the same path.
    server.Answer("cheat/add-all-gem", FakeGameServer::Envelope("Qorvel.LocalResponse.CheatAddAllGem"));
    ASSERT_NO_FATAL_FAILURE(Type("addallgem 2", 2));
    // Type was satisfied by two or more requests; this rules out a third.
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_THAT(view->LogList(), ::testing::Contains("<color=#9EDBFF>2 instance(s) found.</color>"));
    // This object was made here and does not belong to the console window, so the test removes it
    // itself. Left alive, it would double the commands of later tests.
    engine::DestroyImmediate(second);
}

TEST_F(CheatTest, AnItemTypeThatNamesNothingListsEveryTypeAndSendsNothing) {
    DC::DevConsole::Instance().ProcessCommand("additem x 1 1");
    Run(10);
    EXPECT_THAT(server.Requests(), ::testing::IsEmpty());
    EXPECT_EQ(log.CountErrors("Check Type - Possible Type Names..."), 1);
    EXPECT_EQ(log.CountErrors("골드"), 1);
    EXPECT_EQ(log.CountErrors("시즌경험치"), 1);
    // One heading plus the 15 values from 0 to 14 makes 16. A new item type changes this number.
    EXPECT_EQ(log.CountErrors(), 16) << "the heading and one line per value 0 to 14";
}

TEST_F(CheatTest, AllCooksSendsOneRequestPerSnackRowInTableOrder) {
    // Uses the real design table, so the expected number of requests follows its contents and is
    // not written down here.
    testsupport::TableFixture tables(testsupport::TableFixture::DesignFolder());
    const TableInstanceBuff* snacks = tables.Load<TableInstanceBuff>();
    ASSERT_NE(snacks, nullptr);
    const std::size_t rows = snacks->GetRows().size();
    // With a single row the order check below would prove nothing.
    ASSERT_GT(rows, 1u);
    // The reply belongs to the run's handlers; a cheat reply stands in for it here.
    server.Answer("cheat/add-cook", FakeGameServer::Envelope("Qorvel.LocalResponse.CheatAddAllGem", Json::object()));
    ASSERT_NO_FATAL_FAILURE(Type("addallcook 0", rows));
    const std::vector<FakeGameServer::Request> sent = server.Requests();
    ASSERT_EQ(sent.size(), rows);
    for (std::size_t i = 0; i < rows; ++i) {
        EXPECT_EQ(sent[i].Path, "cheat/add-cook");
        // The key is spelled this way in the request itself, so correcting it in the test alone
        // would break the comparison.
        EXPECT_EQ(sent[i].Json["instnaceBuffID"], snacks->GetRows()[i].Id) << i;
    }
    // Positions count from 0, so the last valid one is rows - 1 and this is the first one past the
    // end. With 5 rows it types "addallcook 5".
    DC::DevConsole::Instance().ProcessCommand(fmt::format("addallcook {}", rows));
    Run(10);
    EXPECT_EQ(server.Requests().size(), rows) << "a position past the last row sends nothing";
}

// Adds a run with a chapter at stage 1 to the cheat world. Each test picks the user's State itself
// where it matters, because the same command can take another path in a battle than outside one.
class CheatRunTest : public CheatTest {
protected:
    void SetUp() override {
        CheatTest::SetUp();
        state->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
        // The chapter is optional within a run and starts out empty, so it must be created before
        // its stage can be set.
        state->InGameInfo->ChapterInfo.emplace();
        // Differs from the stages in the replies below (2, 3 and 9), so a reply that was not
        // applied shows up.
        state->InGameInfo->ChapterInfo->CurrentStageID = 1;
    }
};

TEST_F(CheatRunTest, ClearStageInABattleLocksInputUntilTheReply) {
    // This state sends "clearstage" to the cheat path. The next test types the same line in
    // IsChapter and gets the ordinary path.
    state->UserInfo->State = Define::UserState::IsBattle;
    server.Answer("cheat/clear-stage", FakeGameServer::Envelope("Qorvel.LocalResponse.ClearStageCheat",
                                                                {{"clearList", {1, 2}}, {"currentStageID", 3}}));
    // Typed directly and not through Type, which would return after the reply, when the lock is
    // already gone.
    DC::DevConsole::Instance().ProcessCommand("clearstage");
    // Must be read before the wait below, while the reply is still outstanding. A lock left at 1
    // afterwards would mean input stays blocked.
    EXPECT_EQ(util::PendingLockPacketRequests(), 1);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return server.Requests().size() == 1 && NetworkIdle(); }, "the reply",
                                       uitest::kStep));
    EXPECT_EQ(util::PendingLockPacketRequests(), 0);
    const FakeGameServer::Request sent = server.Requests()[0];
    EXPECT_EQ(sent.Path, "cheat/clear-stage");
    EXPECT_TRUE(sent.Json.is_null() || !sent.Json.contains("Id")) << sent.Body;
    EXPECT_THAT(state->InGameInfo->ChapterInfo->ClearList, ::testing::ElementsAre(1, 2));
    // The client takes 3 from the reply. Merely stepping on from stage 1 would give 2.
    EXPECT_EQ(state->InGameInfo->ChapterInfo->CurrentStageID, 3);
    EXPECT_THAT(view->LogList(), ::testing::Contains("현재 스테이지를 클리어합니다!"));
}

TEST_F(CheatRunTest, ClearStageOutsideABattleTakesTheOrdinaryClearWithNoClock) {
    state->UserInfo->State = Define::UserState::IsChapter;
    // Its reply takes the run's ordinary clear path; a cheat reply stands in for it here.
    server.Answer("outgame/clear-stage-out-game",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.CheatAddAllGem", Json::object()));
    ASSERT_NO_FATAL_FAILURE(Type("clearstage", 1));
    const FakeGameServer::Request sent = server.Requests()[0];
    EXPECT_EQ(sent.Path, "outgame/clear-stage-out-game");
    EXPECT_EQ(sent.Json["PlayTime"], 0) << "no run top bar, no clock";
}

// A battle command whose reply arrives when its run no longer exists, with the request path and
// the reply's payload. Both replies carry valid data, so the missing run is the one reason to
// ignore them.
struct LateReplyCase {
    std::string Name;
    std::string Line;
    std::string Path;
    std::string ReplyId;
    Json Reply;
};

class CheatLateReplyTest : public CheatRunTest, public ::testing::WithParamInterface<LateReplyCase> {};

TEST_P(CheatLateReplyTest, AReplyAfterTheRunEndedChangesNothing) {
    const LateReplyCase& c = GetParam();
    state->UserInfo->State = Define::UserState::IsBattle;
    server.Answer(c.Path, FakeGameServer::Envelope(c.ReplyId, c.Reply));
    // The run must still exist at this point, or the command would refuse with "not exist
    // ingameData" and send nothing. Type cannot be used, because it would let the reply arrive
    // before the run is removed.
    DC::DevConsole::Instance().ProcessCommand(c.Line);
    state->InGameInfo.reset(); // the run ends while the request is on its way
    ASSERT_TRUE(testsupport::WaitUntil([&] { return server.Requests().size() == 1 && NetworkIdle(); }, "the reply",
                                       uitest::kStep));
    // The handler must not create a new run to hold the late data.
    EXPECT_EQ(state->InGameInfo, nullptr);
    EXPECT_EQ(log.CountErrors("Wrong State"), 1);
}

INSTANTIATE_TEST_SUITE_P(Replies, CheatLateReplyTest,
                         ::testing::Values(LateReplyCase{"ClearStage",
                                                         "clearstage",
                                                         "cheat/clear-stage",
                                                         "Qorvel.LocalResponse.ClearStageCheat",
                                                         {{"clearList", {1}}, {"currentStageID", 2}}},
                                           LateReplyCase{"ChangeStage",
                                                         "changestage 일반전투 3",
                                                         "cheat/change-stage",
                                                         "Qorvel.LocalResponse.ChangeStage",
                                                         {{"ChapterInfo", {{"CurrentStageID", 3}}}}}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(CheatRunTest, DirectBossReplacesTheRunAndOutsideAChapterSaysWrongState) {
    // In the lobby the reply's run is still stored and the state is complained about afterwards.
    // Both results are checked below, so the error does not mean that the reply was dropped.
    state->UserInfo->State = Define::UserState::IsLobby;
    server.Answer("cheat/direct-boss",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.CheatDirectBoss",
                                           {{"InGameInfo", {{"GameType", 1}, {"IngameBadge", 77}}}}));
    ASSERT_NO_FATAL_FAILURE(Type("directboss", 1));
    const FakeGameServer::Request sent = server.Requests()[0];
    EXPECT_EQ(sent.Path, "cheat/direct-boss");
    EXPECT_EQ(sent.Json["Id"], "Qorvel.CheatDirectBoss");
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(state->InGameInfo, nullptr);
    EXPECT_EQ(state->InGameInfo->IngameBadge, 77) << "the reply's run replaces the client's";
    EXPECT_EQ(log.CountErrors("Wrong State"), 1);
    EXPECT_THAT(view->LogList(), ::testing::Contains("보스전까지 스테이지 클리어"));
}

TEST_F(CheatRunTest, ADirectBossReplyWithoutARunChangesNothing) {
    state->UserInfo->State = Define::UserState::IsChapter;
    // A marker to recognise the old run by: an empty or replaced run would not hold 5.
    state->InGameInfo->IngameBadge = 5;
    server.Answer("cheat/direct-boss", FakeGameServer::Envelope("Qorvel.LocalResponse.CheatDirectBoss"));
    ASSERT_NO_FATAL_FAILURE(Type("directboss", 1));
    ASSERT_NE(state->InGameInfo, nullptr);
    EXPECT_EQ(state->InGameInfo->IngameBadge, 5) << "the client keeps its run";
    // The state is a valid one this time, so the same message here comes from the reply having no
    // run in it.
    EXPECT_EQ(log.CountErrors("Wrong State"), 1);
}

TEST_F(CheatRunTest, ChangeStageSendsTheStageTypeAndTheReplyReplacesTheChapter) {
    server.Answer("cheat/change-stage", FakeGameServer::Envelope("Qorvel.LocalResponse.ChangeStage",
                                                                 {{"ChapterInfo", {{"CurrentStageID", 9}}}}));
    // An unknown stage type is reported at once and nothing is sent. That is confirmed below: the
    // first recorded request carries "5", not the "1" typed here.
    DC::DevConsole::Instance().ProcessCommand("changestage 없는종류 1");
    EXPECT_EQ(log.CountErrors("check stageType - 없는종류"), 1);
    ASSERT_NO_FATAL_FAILURE(Type("changestage 일반전투 5", 1));
    const FakeGameServer::Request sent = server.Requests()[0];
    EXPECT_EQ(sent.Path, "cheat/change-stage");
    // The value travels as text while the stage type beside it travels as a number, so 5 without
    // quotes would not match.
    EXPECT_EQ(sent.Json["Value"], "5");
    EXPECT_EQ(sent.Json["StageType"], 1) << "stage types travel by number here";
    // The reply says 9 although 5 was asked for, which shows that the client takes the server's
    // chapter and not its own request.
    EXPECT_EQ(state->InGameInfo->ChapterInfo->CurrentStageID, 9);
}

} // namespace
