// The friendly room followed through pushed replies and notices on the test broker: the stored room, its
// players joining, changing and leaving, the answers "friendly/play" and "friendly/cancel" (one per room however
// often the start or the end is told), and the chapter move after a play. Requests go to the fake game server.

#include "game/lobby/home/LobbyTestWorld.h"

#include "game/multi/FriendlyRoomHandlers.h"
#include "net/MqttClient.h"
#include "net/MqttPush.h"
#include "net/MqttTestSupport.h"
#include "net/messages/ChapterRunMessages.h"

#include "support/FakeGameServerDocuments.h"
#include "support/ParamName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace {

using lobbytest::FakeGameServer;
using nlohmann::ordered_json;

constexpr const char* kRoom = "room-7";
constexpr const char* kFuture = "2026-12-26T13:00:00"; // an hour after the test clock
// One second before the test clock, which makes it the nearest whole second at which a room has
// already ended.
constexpr const char* kPast = "2026-12-26T11:59:59";
// Room states as they travel.
constexpr int kReady = 1;
constexpr int kPlaying = 2;
constexpr int kCompleted = 3;

// One count shared by all tests of the process, since the handler that raises it captures nothing.
// SetUp must reset it, or a test would start with the moves of the one before.
int& Moves() {
    static int moves = 0;
    return moves;
}

// The chapter move's reply belongs to the run; here it is only counted.
void BindMoveCounter(ReceivePacketHandler::HandlerTable& table) {
    table.Add([](Qorvel::LocalResponse::MoveChapter&, Qorvel::ProtocolEnum::ResultCode) { ++Moves(); });
}

// The id and the name are what the roster tests compare. The stage matters only where a test
// passes one of its own.
ordered_json Player(std::int64_t id, const char* name, int stage = 1) {
    return {{"UserId", id}, {"Name", name}, {"CharacterId", 1}, {"Stage", stage}};
}

ordered_json Room(int state, const char* endTime, ordered_json players) {
    return {{"SeasonId", 1},      {"RoomId", kRoom},    {"OwnerId", 1},      {"ChapterId", 201},
            {"StateType", state}, {"EndTime", endTime}, {"Players", players}};
}

// The defaults describe a ready room that ends in an hour. Storing it sends neither a play nor a
// cancel, so any such request in a test comes from what the test pushed afterwards or from the
// state and end time it chose.
ordered_json RoomReply(int state = kReady, const char* endTime = kFuture,
                       ordered_json players = {Player(1, "A"), Player(2, "B")}) {
    return FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.FriendlyGame",
                                        {{"FriendlyGameRoom", Room(state, endTime, std::move(players))}});
}
// Join and state notices carry the whole player, so the handler can replace or append an entry
// from the notice alone. A leave notice carries just the id.
ordered_json Join(const char* room, ordered_json user) {
    return FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.NtfUserJoin", {{"RoomId", room}, {"User", user}});
}
ordered_json State(const char* room, ordered_json user) {
    return FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.NtfUserState", {{"RoomId", room}, {"User", user}});
}
ordered_json Leave(const char* room, std::int64_t id) {
    return FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.NtfUserLeave", {{"RoomId", room}, {"UserId", id}});
}
ordered_json Start(const char* room) {
    return FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.NtfGameStart", {{"RoomId", room}});
}
ordered_json Cancel(const char* room) {
    return FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.NtfGameCancel", {{"RoomId", room}});
}
// Unlike the start notice, this reply names no room, so it can only concern the stored one.
ordered_json StartReply() {
    return FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.FriendlyGameStart");
}

// Fixture that joins two fakes: notices arrive through a test broker and an MQTT client, and the
// requests they cause go to the fake game server. A test pushes envelopes with Deliver(), then
// looks at the stored room, the request counts and Moves().
class FriendlyRoomTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        // The lobby handlers are registered together with the counting one, so the reply to a
        // chapter move ends in Moves() instead of starting a run.
        ReceivePacketHandler::Register_RecvHandlers({&lobbytest::BindLobbyHandlers, &BindMoveCounter});
        Moves() = 0;
        // Standing answers for the whole chain a start sets off: the play, then the chapter move.
        // A test that needs a failure puts its own answer in front with AnswerOnce.
        server.Answer("friendly/play", FakeGameServer::Envelope("Qorvel.LocalResponse.FriendlyGamePlay",
                                                                {{"FriendlyGameRoom", Room(kPlaying, kFuture, {})}}));
        server.Answer("friendly/cancel", FakeGameServer::Envelope("Qorvel.LocalResponse.FriendlyGameCancel"));
        server.Answer("outgame/move-chapter", FakeGameServer::Envelope("Qorvel.LocalResponse.MoveChapter"));
        client = nettest::MakeMqttClient(pushes.Broker().Port());
        // The id 1001 is the last part of the topic "kt/user/1001" on which the tests push.
        ReceivePacketHandler::Register_Mqtt(*client, 1001);
        client->Connect();
        ASSERT_TRUE(nettest::PumpUntil([&] { return client->mqttClientConnected.load(); }))
            << pushes.Broker().LogText();
        // Probed until the subscriptions are active at the broker.
        bool heard = false;
        // Being connected does not mean being subscribed, and the broker does not hand a plain
        // message to a client that subscribes later. Each try sends a probe with a new number and
        // waits 0.2 seconds, so 50 tries give up after about ten seconds.
        for (int i = 0; i < 50 && !heard; ++i) {
            pushes.Publish("kt/user/1001", Probe().dump());
            heard = nettest::PumpUntil([&] { return ProbeHeard(); }, 0.2);
        }
        ASSERT_TRUE(heard) << pushes.Broker().LogText();
    }
    // Empties the two fields that the pushes wrote, the stored room and the probe's list, before
    // the base fixture is taken down.
    void TearDown() override {
        race->FriendlyGameRoom.reset();
        race->MultiplayGameInfo.clear();
        lobbytest::LobbyTest::TearDown();
    }

    // A push that leaves a mark of its own: once it is handled, every push before it on the topic is too.
    ordered_json Probe() {
        // A fresh number for each probe keeps an older one that is still in the list from passing
        // for the new one.
        ++probe;
        ordered_json game = {{"SlotIndex", 0}, {"GameId", probe}, {"Players", ordered_json::array()}};
        return FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.GetMultiplayInfo",
                                            {{"MultplayGameInfoList", {game}}});
    }
    bool ProbeHeard() const {
        return race->MultiplayGameInfo.size() == 1 && race->MultiplayGameInfo[0]->GameId == probe;
    }
    // Publishes the envelope, waits until it has been handled and, with `settle`, lets the requests it made
    // finish (not while a reply is held: the frames would run the exchange into its time-out).
    void Deliver(const ordered_json& envelope, const char* topic = "kt/user/1001", bool settle = true) {
        // The order matters: the probe goes out second on the same topic, so seeing it means the
        // envelope has been handled. An ASSERT that fails here leaves only this helper, and the
        // calling test runs on.
        pushes.Publish(topic, envelope.dump());
        pushes.Publish(topic, Probe().dump());
        ASSERT_TRUE(nettest::PumpUntil([&] { return ProbeHeard(); })) << envelope.dump();
        if (settle) {
            ASSERT_TRUE(Settle());
        }
    }

    // Reads through the stored room without a check, so the caller must know that there is one.
    // Stages are left out: two rosters that differ only in a stage compare as equal.
    std::vector<std::pair<std::int64_t, std::string>> Players() const {
        std::vector<std::pair<std::int64_t, std::string>> players;
        for (const Qorvel::FriendlyGameUser& user : race->FriendlyGameRoom->Players) {
            players.emplace_back(user.UserId, user.Name);
        }
        return players;
    }

    // Used for its broker alone. Answers and request counts belong to the inherited server.
    testsupport::FakeGameServerWithBroker pushes;
    MqttClient* client = nullptr;
    std::int64_t probe = 0;
};

using Roster = std::vector<std::pair<std::int64_t, std::string>>;

// Expected is looked at only when Stored is true. Without a room there is no roster to read.
struct RosterCase {
    std::string Name;
    std::vector<ordered_json> Pushes;
    bool Stored;
    Roster Expected;
};

class FriendlyRosterTest : public FriendlyRoomTest, public ::testing::WithParamInterface<RosterCase> {};

TEST_P(FriendlyRosterTest, NoticesChangeOnlyTheStoredRoom) {
    const RosterCase& c = GetParam();
    for (const ordered_json& envelope : c.Pushes) {
        Deliver(envelope);
    }
    // This must stop the test on a mismatch, because Players() reads through the optional.
    ASSERT_EQ(race->FriendlyGameRoom.has_value(), c.Stored);
    if (c.Stored) {
        EXPECT_EQ(Players(), c.Expected);
    }
    EXPECT_EQ(server.Count("friendly/play"), 0) << "no start for this room";
    EXPECT_EQ(server.Count("friendly/cancel"), 0);
}

// Two cases need a second look. The state change expects the same roster as before, since only the
// stage went from 1 to 4 and the roster does not show it. The leave starts from the ids 1, 2, 1
// and must end with 2 alone, so removing just the first match would fail.
INSTANTIATE_TEST_SUITE_P(
    Notices, FriendlyRosterTest,
    ::testing::Values(
        RosterCase{"StoredByTheRoomReply", {RoomReply()}, true, {{1, "A"}, {2, "B"}}},
        RosterCase{"AJoinOfAKnownPlayerReplacesInPlace",
                   {RoomReply(), Join(kRoom, Player(1, "A2"))},
                   true,
                   {{1, "A2"}, {2, "B"}}},
        RosterCase{"AJoinOfANewPlayerAppends",
                   {RoomReply(), Join(kRoom, Player(3, "C"))},
                   true,
                   {{1, "A"}, {2, "B"}, {3, "C"}}},
        RosterCase{
            "AStateChangeReplacesInPlace", {RoomReply(), State(kRoom, Player(2, "B", 4))}, true, {{1, "A"}, {2, "B"}}},
        RosterCase{"AStateOfANewPlayerAppends",
                   {RoomReply(), State(kRoom, Player(4, "D"))},
                   true,
                   {{1, "A"}, {2, "B"}, {4, "D"}}},
        RosterCase{"AnotherRoomsNoticesChangeNothing",
                   {RoomReply(), Join("room-8", Player(3, "C")), Leave("room-8", 1), Start("room-8"), Cancel("room-8")},
                   true,
                   {{1, "A"}, {2, "B"}}},
        RosterCase{"ARoomIdDifferingInCaseIsAnotherRoom",
                   {RoomReply(), Join("ROOM-7", Player(3, "C"))},
                   true,
                   {{1, "A"}, {2, "B"}}},
        RosterCase{"WithoutARoomNoticesChangeNothing", {Join(kRoom, Player(3, "C")), Start(kRoom)}, false, {}},
        RosterCase{
            "ALeaveRemovesEveryEntryOfTheId",
            {RoomReply(kReady, kFuture, {Player(1, "A"), Player(2, "B"), Player(1, "A again")}), Leave(kRoom, 1)},
            true,
            {{2, "B"}}}),
    [](const auto& info) { return testsupport::ParamName(info.param.Name); });

// Covers what the roster comparison cannot see: index 1 is the player with id 2, whose stage was 1
// in the room reply.
TEST_F(FriendlyRoomTest, AStateChangeIsStoredWhole) {
    Deliver(RoomReply());
    Deliver(State(kRoom, Player(2, "B", 4)));
    EXPECT_EQ(race->FriendlyGameRoom->Players[1].Stage, 4);
}

// Topic applies to the pushes of the case. The room reply before them goes out on the user's topic
// in each case.
struct StartCase {
    std::string Name;
    std::vector<ordered_json> Pushes;
    const char* Topic;
};

class FriendlyStartTest : public FriendlyRoomTest, public ::testing::WithParamInterface<StartCase> {};

// The chain under test is a start push, "friendly/play", its reply, "outgame/move-chapter" and
// that reply, which raises Moves(). One of each must come out even when the start is told twice.
TEST_P(FriendlyStartTest, OnePlayPerRoomAndOneChapterMoveForItsReply) {
    const StartCase& c = GetParam();
    Deliver(RoomReply());
    for (const ordered_json& envelope : c.Pushes) {
        Deliver(envelope, c.Topic);
    }
    EXPECT_EQ(server.Count("friendly/play"), 1);
    EXPECT_EQ(server.Count("outgame/move-chapter"), 1);
    EXPECT_EQ(Moves(), 1);
    const FakeGameServer::Request play = server.Requests("friendly/play")[0];
    EXPECT_EQ(play.Method, "POST");
    // The room id travels as an explicit null and is not left out. The contains() check has to
    // come first, because reading a missing key of a const JSON object with [] is undefined.
    EXPECT_TRUE(play.Json.contains("RoomId") && play.Json["RoomId"].is_null()) << play.Body;
    const FakeGameServer::Request move = server.Requests("outgame/move-chapter")[0];
    EXPECT_TRUE(move.Body.empty()) << move.Body;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, FriendlyStartTest,
    ::testing::Values(StartCase{"OneNotice", {Start(kRoom)}, "kt/user/1001"},
                      StartCase{"TheSameNoticeTwice", {Start(kRoom), Start(kRoom)}, "kt/user/1001"},
                      StartCase{"TheReplyThenTheNotice", {StartReply(), Start(kRoom)}, "kt/user/1001"},
                      StartCase{"OnTheNoticeTopic", {Start(kRoom), Start(kRoom)}, "kt/notice"}),
    [](const auto& info) { return testsupport::ParamName(info.param.Name); });

// The same room id comes back in a second reply and a second play goes out. The limit of one play
// thus lasts until the next room reply and is not tied to the id for good.
TEST_F(FriendlyRoomTest, ANewRoomReplyMayStartAgain) {
    Deliver(RoomReply());
    Deliver(Start(kRoom));
    Deliver(RoomReply());
    Deliver(Start(kRoom));
    EXPECT_EQ(server.Count("friendly/play"), 2);
    EXPECT_EQ(Moves(), 2);
}

TEST_F(FriendlyRoomTest, ADroppedPlayLetsTheNextNoticeSendAgain) {
    // Serves the first play only. The second one falls back to the standing answer from SetUp and
    // succeeds.
    server.AnswerOnce("friendly/play", FakeGameServer::Dropped());
    Deliver(RoomReply());
    Deliver(Start(kRoom));
    EXPECT_EQ(server.Count("friendly/play"), 1);
    EXPECT_EQ(Moves(), 0);
    EXPECT_TRUE(log.HasError("/friendly/play):")) << "the queue reports the lost request";
    Deliver(Start(kRoom));
    EXPECT_EQ(server.Count("friendly/play"), 2);
    EXPECT_EQ(Moves(), 1);
    // Closes the box that the lost request left open, before the fixture is taken down.
    ui->Back(); // the failure box
}

struct OverCase {
    std::string Name;
    int State;
    const char* EndTime;
};

class FriendlyOverTest : public FriendlyRoomTest, public ::testing::WithParamInterface<OverCase> {};

// Holding the cancel reply opens the gap between request and answer. In that gap a second end
// notice is pushed, which must neither send another cancel nor drop the room early.
TEST_P(FriendlyOverTest, ARoomThatIsOverIsCancelledOnceAndStaysUntilTheCancelReply) {
    const OverCase& c = GetParam();
    server.Answer("friendly/cancel",
                  FakeGameServer::Held(FakeGameServer::Envelope("Qorvel.LocalResponse.FriendlyGameCancel")));
    // Settling is switched off here because the held exchange cannot finish before Release().
    Deliver(RoomReply(c.State, c.EndTime), "kt/user/1001", false);
    ASSERT_TRUE(nettest::PumpUntil([&] { return server.HeldCount() == 1; }));
    Deliver(Cancel(kRoom), "kt/user/1001", false);
    EXPECT_TRUE(race->FriendlyGameRoom.has_value()) << "kept until the reply";
    EXPECT_EQ(util::PendingLockPacketRequests(), 0) << "the cancel holds no input lock";
    server.Release();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(race->FriendlyGameRoom.has_value());
    // Counted after settling, so a second cancel set off by the notice would be included.
    EXPECT_EQ(server.Count("friendly/cancel"), 1);
    const FakeGameServer::Request cancel = server.Requests("friendly/cancel")[0];
    EXPECT_TRUE(cancel.Json.contains("RoomId") && cancel.Json["RoomId"].is_null()) << cancel.Body;
}

// Each case gives one reason on its own: a ready room whose end passed a second ago, and a
// completed room whose end is still an hour away.
INSTANTIATE_TEST_SUITE_P(Rooms, FriendlyOverTest,
                         ::testing::Values(OverCase{"ReadyPastItsEnd", kReady, kPast},
                                           OverCase{"Completed", kCompleted, kFuture}),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(FriendlyRoomTest, ARunningRoomIsNotCancelled) {
    Deliver(RoomReply(kPlaying, kFuture));
    EXPECT_EQ(server.Count("friendly/cancel"), 0);
    EXPECT_TRUE(race->FriendlyGameRoom.has_value());
}

// A refusal differs from a lost request in that a reply does arrive. It must not start the chapter
// move, and it must free the room for the next notice: two plays, but one move.
TEST_F(FriendlyRoomTest, ARefusedPlayChangesNothingAndMayBeSentAgain) {
    server.AnswerOnce("friendly/play", FakeGameServer::Envelope("Qorvel.LocalResponse.FriendlyGamePlay",
                                                                ordered_json::object(), "Fail"));
    Deliver(RoomReply());
    Deliver(Start(kRoom));
    EXPECT_EQ(Moves(), 0);
    EXPECT_EQ(server.Count("outgame/move-chapter"), 0);
    Deliver(Start(kRoom));
    EXPECT_EQ(server.Count("friendly/play"), 2);
    EXPECT_EQ(Moves(), 1);
}

} // namespace
