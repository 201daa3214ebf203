/*
 * Drives the waiting room from matching through the count-in to the chapter move, and through the
 * ways a cancel can cut in. OpenRoom puts a race into the shared race data, pushes the page and
 * calls Setup; the tests then advance time by frames, sixty to a second, and read the tiles, the
 * loading text and the requests the fake server has counted. The chapter move's reply is held
 * back, so a test can look at the room while the move is still unanswered. The season id passed to
 * OpenRoom decides how long the matching lasts.
 */
#include "game/multi/MultiModeRoomTestWorld.h"

#include "app/views/MessageBoxConfirm.h"
#include "net/messages/ChapterRunMessages.h"
#include "ui/StringHelper.h"

#include "engine/Random.h"
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using multitest::FakeGameServer;
using multitest::ordered_json;

void TakeChapterMove(ReceivePacketHandler::HandlerTable& table) {
    // The body is empty on purpose: having a handler for the message type is enough for the reply
    // to be consumed.
    table.Add([](Qorvel::LocalResponse::MoveChapter&, Qorvel::ProtocolEnum::ResultCode) {});
}

class MultiModeWaitingRoomTest : public multitest::RoomTest {
protected:
    void SetUp() override {
        multitest::RoomTest::SetUp();
        // The chapter move's own handler belongs to the run; here its reply only has to be taken.
        ReceivePacketHandler::Register_RecvHandlers({&lobbytest::BindLobbyHandlers, &TakeChapterMove});
        // A held reply waits for Release, so HeldCount() reaching 1 tells a test that the move has
        // been sent and not yet answered.
        server.Answer("outgame/move-chapter",
                      FakeGameServer::Held(FakeGameServer::Envelope("Qorvel.LocalResponse.MoveChapter")));
        server.Answer("Multi/multiplay-cancel", FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplayCancel"));
    }
    void TearDown() override {
        // Replies still held are let go while the base fixture is intact.
        server.Release();
        multitest::RoomTest::TearDown();
    }

    // The current race of slot 1 in `seasonId` with opponents of the given names, then the room pushed and set up.
    MultiModeWaitingRoom* OpenRoom(int seasonId, const std::vector<std::string>& opponents) {
        auto game = AddSlot(1, Define::GameStateType::Ready, 600, 500);
        // In these tests season 1 matches for five ticks, season 2 ends at the first tick, and
        // season 3 is still matching after eight.
        game->InGameInfo->SeasonId = seasonId;
        for (std::size_t i = 0; i < opponents.size(); ++i) {
            Qorvel::MultiplayUser user;
            user.UserId = static_cast<std::int64_t>(i) + 1;
            user.Nickname = opponents[i];
            // Character and skin alternate together: opponents 0, 1 and 2 get characters 1, 2 and
            // 1, each with a skin of its own character.
            user.CharacterId = 1 + static_cast<int>(i % 2);
            user.CharacterSkinId = i % 2 ? "스킨_2_01" : "스킨_1_02";
            game->Players.push_back(user);
        }
        // The race must be current before the push and Setup, because the room takes its slot and
        // players from it.
        race->CurrentMultiGameInfo = game;
        data->LobbyState = Define::LobbyState::MultiModeWaitingRoom;
        MultiModeWaitingRoom* room = ui->Push<MultiModeWaitingRoom>();
        // An EXPECT, since the ASSERT macros need a function returning void; hence the null check
        // below and the assert in each test.
        EXPECT_NE(room, nullptr);
        if (room) {
            room->Setup();
        }
        // The HUD takes the room's layout, with its back button, as the lobby's hook would have it do.
        if (Hud_Lobby* hud = Hud()) {
            hud->OnRefreshLobbyState();
        }
        return room;
    }
    std::string Loading(MultiModeWaitingRoom* room) const { return room->_textLoading->GetText(); }
    static std::vector<std::string> Names(const std::vector<Qorvel::MultiplayUser>& users) {
        std::vector<std::string> names;
        for (const Qorvel::MultiplayUser& user : users) {
            names.push_back(user.Nickname.value_or(""));
        }
        return names;
    }
    void PressBack() { Click(Hud(), "TopLeft/ButtonGroup/Back"); }
};

TEST_F(MultiModeWaitingRoomTest, FiveSecondsOfDotsThenTheCountInThenOneChapterMove) {
    MultiModeWaitingRoom* room = OpenRoom(1, {"Ari", "Bo", "Cy"});
    ASSERT_NE(room, nullptr);
    const std::string base = StringHelper::GetString("인게임_멀티모드_대기룸_스트링4");
    EXPECT_EQ(race->MatchingMultiModeSlotIndex, 1);
    EXPECT_TRUE(room->_multiModeCRT[0]->IsOn()) << "the player's tile shows at once";
    std::vector<std::string> texts;
    for (int second = 1; second <= 4; ++second) {
        // Sixty frames make one tick and each tick adds a dot, so four rounds give one to four
        // dots and the fifth tick below starts the count-in.
        Run(60);
        texts.push_back(Loading(room));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{base + ".", base + "..", base + "...", base + "...."}));
    EXPECT_FALSE(Shown(room, "CountAni"));
    Run(60);
    EXPECT_EQ(Loading(room), StringHelper::GetString("인게임_멀티모드_대기룸_스트링5"));
    EXPECT_TRUE(Shown(room, "CountAni"));
    engine::Animation* countIn = room->_countAni->GetComponentInChildren<engine::Animation>(true);
    ASSERT_NE(countIn, nullptr);
    EXPECT_TRUE(countIn->IsPlaying());
    Run(60);
    EXPECT_EQ(server.Count("outgame/move-chapter"), 0) << "the count-in plays out first";
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    EXPECT_TRUE(room->IsMoveQueued());
    EXPECT_FALSE(Shown(room, "CountAni"));
    // The unanswered move still counts as a pending lock request.
    EXPECT_GT(util::PendingLockPacketRequests(), 0);
    server.Release();
    ASSERT_TRUE(Settle());
    // Two more seconds after the reply would reveal a second move.
    Run(120);
    EXPECT_EQ(server.Count("outgame/move-chapter"), 1);
    EXPECT_TRUE(server.Requests("outgame/move-chapter")[0].Body.empty());
}

TEST_F(MultiModeWaitingRoomTest, TheWaitsComeFromTheSeededGeneratorAndTheTilesSwitchOnWithinASecondAfter) {
    MultiModeWaitingRoom* room = OpenRoom(1, {"Ari", "Bo", "Cy"});
    ASSERT_NE(room, nullptr);
    // The same seed draws the same waits, in the server's order.
    engine::Rng replay(7);
    std::vector<std::pair<float, std::string>> expected;
    for (const char* name : {"Ari", "Bo", "Cy"}) {
        // The upper bound is exclusive, so a wait runs from 0.00 to 4.99; a draw of 237 becomes
        // 2.37 s.
        expected.emplace_back(static_cast<float>(replay.Next(0, 500)) / 100.0f, name);
    }
    // Compares the waits alone. The default order of pairs would settle equal waits by name, where
    // the room keeps the server's order.
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::vector<Qorvel::MultiplayUser>& players = race->CurrentMultiGameInfo->Players;
    ASSERT_EQ(players.size(), 3u);
    for (std::size_t i = 0; i < players.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(players[i].Nickname.value_or(""), expected[i].second) << "ordered by wait";
        EXPECT_FLOAT_EQ(players[i].waitTime, expected[i].first);
        EXPECT_GE(players[i].waitTime, 0.0f);
        EXPECT_LE(players[i].waitTime, 4.99f);
        if (i > 0) {
            EXPECT_LE(players[i - 1].waitTime, players[i].waitTime);
        }
    }
    // Each opponent's tile switches on between its wait and one second later.
    std::vector<float> onAt(3, -1);
    // Six seconds cover the latest case, a wait of 4.99 plus a delay of under one second.
    for (int frame = 1; frame <= 6 * 60; ++frame) {
        Run(1);
        for (std::size_t i = 0; i < 3; ++i) {
            // Players are indexed from 0 but tile 0 is the player's own, so player i sits on tile
            // i + 1.
            if (onAt[i] < 0 && room->_multiModeCRT[i + 1]->IsOn()) {
                onAt[i] = frame * testsupport::kFrame;
                EXPECT_EQ(room->_multiModeCRT[i + 1]->_textNickName->GetText(), players[i].Nickname.value_or(""));
                EXPECT_TRUE(Shown(room->_multiModeCRT[i + 1], "On/Waiting"));
            }
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(onAt[i], players[i].waitTime);
        // Tiles are looked at once per frame, so a switch may be noticed up to a frame late: a
        // wait of 2.37 allows up to 3.37 s plus one frame.
        EXPECT_LE(onAt[i], players[i].waitTime + 1.0f + testsupport::kFrame);
    }
    EXPECT_FALSE(room->_multiModeCRT[0]->_textNickName->Owner()->ActiveSelf()) << "the own tile shows no name";
}

TEST_F(MultiModeWaitingRoomTest, NoMatchingTimeMovesAfterOneSecondAndEqualWaitsKeepTheServersOrder) {
    MultiModeWaitingRoom* room = OpenRoom(2, {"Cy", "Ari", "Bo"});
    ASSERT_NE(room, nullptr);
    // The names are out of alphabetical order, so a sort by name would show up here; with equal
    // waits the order has to stay as given.
    EXPECT_EQ(Names(race->CurrentMultiGameInfo->Players), (std::vector<std::string>{"Cy", "Ari", "Bo"}));
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(room->_multiModeCRT[i]->IsOn()) << "no wait: on at once";
    }
    // Frames 58 and 61 bracket the tick at frame 60, leaving a little room for rounding in the
    // frame times.
    Run(58);
    EXPECT_FALSE(Shown(room, "CountAni"));
    Run(3);
    EXPECT_TRUE(Shown(room, "CountAni")) << "the first tick ends the matching";
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    EXPECT_EQ(server.Count("outgame/move-chapter"), 1);
}

TEST_F(MultiModeWaitingRoomTest, SevenTicksAndMoreCycleTheDots) {
    MultiModeWaitingRoom* room = OpenRoom(3, {"Ari"});
    ASSERT_NE(room, nullptr);
    const std::string base = StringHelper::GetString("인게임_멀티모드_대기룸_스트링4");
    std::vector<std::size_t> dots;
    for (int second = 1; second <= 8; ++second) {
        Run(60);
        // Sizes are in bytes, but the base text cancels out and a dot is one byte, so the
        // difference is the number of dots.
        dots.push_back(Loading(room).size() - base.size());
    }
    // The dots follow the tick count modulo 7: tick 6 shows six, tick 7 none and tick 8 one again.
    EXPECT_EQ(dots, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 0, 1}));
    room->StopMatching();
}

TEST_F(MultiModeWaitingRoomTest, TheBackButtonsCancelStopsTheMatching) {
    MultiModeWaitingRoom* room = OpenRoom(1, {"Ari", "Bo"});
    ASSERT_NE(room, nullptr);
    // A second and a half in, the five-second matching is still running.
    Run(90);
    PressBack();
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    box->Click_OK();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.Count("Multi/multiplay-cancel"), 1);
    EXPECT_EQ(server.Requests("Multi/multiplay-cancel")[0].Json["SlotIndex"], 1);
    EXPECT_EQ(ui->Find<MultiModeWaitingRoom>(), nullptr) << "the cancel reply closes the room";
    EXPECT_FALSE(room->IsMatching());
    // Ten seconds outlast the rest of the matching and the count-in, so a timer left running would
    // have sent its move by now.
    Run(10 * 60);
    EXPECT_EQ(server.Count("outgame/move-chapter"), 0);
}

TEST_F(MultiModeWaitingRoomTest, ACancelDuringTheCountInGivesNoChapterMove) {
    // The cancel's reply is held, so the room is still open when the count-in would end.
    server.Answer("Multi/multiplay-cancel",
                  FakeGameServer::Held(FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplayCancel")));
    MultiModeWaitingRoom* room = OpenRoom(1, {"Ari"});
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(testsupport::RunUntil([&] { return Shown(room, "CountAni"); }, 6 * 60));
    PressBack();
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    box->Click_OK();
    // Confirming stops the matching at once, before the cancel has been answered.
    EXPECT_FALSE(room->IsMatching());
    // The held reply is the cancel's this time; the move count checked below stays at zero.
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    Run(5 * 60);
    EXPECT_EQ(server.Count("outgame/move-chapter"), 0);
    EXPECT_EQ(server.Count("Multi/multiplay-cancel"), 1);
}

TEST_F(MultiModeWaitingRoomTest, ABackPressOnceTheMoveIsQueuedIsIgnored) {
    MultiModeWaitingRoom* room = OpenRoom(2, {"Ari"});
    ASSERT_NE(room, nullptr);
    // From here the move is on its way and its reply is outstanding, which is the state in which
    // the back button must do nothing.
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    ASSERT_TRUE(room->IsMoveQueued());
    PressBack();
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr) << "no confirmation";
    server.Release();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("Multi/multiplay-cancel"), 0);
}

TEST_F(MultiModeWaitingRoomTest, AConfirmationStillOpenWhenTheMoveGoesOutIsClosedAndItsOkSendsNothing) {
    MultiModeWaitingRoom* room = OpenRoom(2, {"Ari"});
    ASSERT_NE(room, nullptr);
    // Ten frames is well before the first tick, so the back button still brings up the
    // confirmation.
    Run(10);
    PressBack();
    ASSERT_NE(ui->FindPopup<MessageBoxConfirm>(), nullptr);
    // The open confirmation doesn't pause the matching: the tick and the count-in go on and the
    // move is sent behind it.
    ASSERT_TRUE(Pump([&] { return server.HeldCount() == 1; }));
    Run(30);
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);
    server.Release();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("Multi/multiplay-cancel"), 0);
}

TEST_F(MultiModeWaitingRoomTest, StopMatchingKeepsThePendingOpponentsOff) {
    MultiModeWaitingRoom* room = OpenRoom(1, {"Ari", "Bo", "Cy"});
    ASSERT_NE(room, nullptr);
    room->StopMatching();
    // Eight seconds is past the latest possible switch-on, just under six, so a tile that is off
    // now was really stopped.
    Run(8 * 60);
    for (std::size_t i = 1; i < 4; ++i) {
        // A wait of zero switches its tile on during Setup, before the stop; tiles with a longer
        // wait must stay off.
        EXPECT_EQ(room->_multiModeCRT[i]->IsOn(), race->CurrentMultiGameInfo->Players[i - 1].waitTime <= 0.0f);
    }
    EXPECT_EQ(server.Count("outgame/move-chapter"), 0);
}

TEST_F(MultiModeWaitingRoomTest, OnTopSetsTheWaitingRoomState) {
    MultiModeWaitingRoom* room = OpenRoom(1, {"Ari"});
    ASSERT_NE(room, nullptr);
    // Moved away from the waiting room state first, so the check can pass only if OnTop sets it
    // again.
    data->LobbyState = Define::LobbyState::Lobby;
    room->OnTop();
    EXPECT_EQ(data->LobbyState, Define::LobbyState::MultiModeWaitingRoom);
    room->StopMatching();
}

} // namespace
