/*
 * Feeds server replies and pushes to the lobby's packet handlers and checks what they change in
 * the player's data, the race state and the open pages. Replies travel the whole way: a test
 * scripts the fake server, Exchange sends the request and waits until it has been handled. Pushes
 * skip the network and are dispatched as packet text on the spot. In both cases the script or the
 * starting flags must be in place before the packet arrives. Several tests start from the opposite
 * of the expected result, so that a handler doing nothing would fail them.
 */
#include "game/lobby/home/LobbyTestWorld.h"

#include "app/views/MessageBoxConfirm.h"
#include "game/equipment/EquipmentRoot.h"
#include "game/items/ItemSlot.h"
#include "game/multi/MultiModeNewSeasonPopup.h"
#include "game/multi/MultiModeRankingPopup.h"

#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

using lobbytest::FakeGameServer;
using nlohmann::ordered_json;

class LobbyHandlersTest : public lobbytest::LobbyTest {
protected:
    // Dispatches a pushed envelope as the push channel would.
    void Push(std::string_view id, const ordered_json& payload = ordered_json::object()) {
        // The envelope is dispatched synchronously, so its direct effects can be checked as soon
        // as this returns. Requests that the handler sends in turn still need Settle().
        const std::string text = FakeGameServer::EnvelopeJson(id, payload).dump();
        ASSERT_TRUE(ReceivePacketHandler::Receive_LocalPacketText(text));
    }

    // Sends `path` and lets the scripted reply be dispatched.
    void Exchange(std::string_view path) {
        // The request only queues here; Settle() runs frames until the queue is empty, then two
        // more. The reply for `path` must already be scripted with server.Answer.
        NetworkManager::Instance()->Request(path);
        ASSERT_TRUE(Settle());
    }

    // Builds one mail entry with empty messages and rewards, leaving the sequence number, the
    // state and the expiry as the only values that differ between mails.
    static ordered_json Mail(std::int64_t seq, int state, const char* expires) {
        return {{"Seq", seq}, {"State", state}, {"Expires", expires}, {"Messages", ordered_json::array()},
                {"Rewards", ordered_json::array()}};
    }
};

TEST_F(LobbyHandlersTest, MissionsReplyMergesClearsTheFlagsAndRedrawsTheMarks) {
    SetLevel(9);
    OpenHome(9);
    ASSERT_TRUE(Settle());
    // Both flags start raised and the HUD is redrawn from them, so the mark is known to be
    // visible. Without that the final check for a hidden mark would pass even if the handler never
    // redrew it.
    data->MissionCompleteable = true;
    data->NeedMissionUpdate = true;
    Hud()->SetAlert();
    ASSERT_TRUE(Hud_Lobby::MissionAlert());
    ASSERT_TRUE(Hud()->Owner()->Find("TopRight/Menu/Alert")->ActiveSelf());

    server.Answer("mission/list", FakeGameServer::Envelope("Qorvel.LocalResponse.Missions",
                                                           {{"Data", ordered_json::array()}}));
    Exchange("mission/list");
    EXPECT_FALSE(data->NeedMissionUpdate);
    EXPECT_FALSE(data->MissionCompleteable);
    EXPECT_FALSE(Hud()->Owner()->Find("TopRight/Menu/Alert")->ActiveSelf()) << "no claimable mission is left";
}

TEST_F(LobbyHandlersTest, RefusedMissionsReplyChangesNothing) {
    data->MissionCompleteable = true;
    data->NeedMissionUpdate = true;
    // The payload is the same as in the accepted case, so the "Fail" result code alone has to keep
    // the handler from touching the flags.
    server.Answer("mission/list", FakeGameServer::Envelope("Qorvel.LocalResponse.Missions",
                                                           {{"Data", ordered_json::array()}}, "Fail"));
    Exchange("mission/list");
    EXPECT_TRUE(data->NeedMissionUpdate);
    EXPECT_TRUE(data->MissionCompleteable);
}

// One pushed notification: `completeable` is the value it carries, `before` and `after` are
// MissionCompleteable on either side of it.
struct NtfMissionCase {
    const char* name;
    bool completeable;
    bool before;
    bool after;
};

// Combines the lobby fixture with a parameter, so each case gets a fresh SetUp and can use Push.
class NtfMissionTest : public LobbyHandlersTest, public ::testing::WithParamInterface<NtfMissionCase> {};

TEST_P(NtfMissionTest, SetsTheUpdateFlagAndRaisesTheMarkOnlyWhenClaimable) {
    const NtfMissionCase& c = GetParam();
    // Lowered first, so that finding it raised afterwards can only be the push's doing. It is
    // raised in every case, even when nothing is claimable.
    data->NeedMissionUpdate = false;
    data->MissionCompleteable = c.before;
    Push("Qorvel.LocalResponse.NtfMission", {{"Completeable", c.completeable}});
    EXPECT_TRUE(data->NeedMissionUpdate);
    EXPECT_EQ(data->MissionCompleteable, c.after);
}

// The rows amount to after = before or completeable: a push can raise the claimable flag but not
// lower it. Lowering is left to the mission list reply, as the first test shows. The generator
// puts the row's name into the test name.
INSTANTIATE_TEST_SUITE_P(Pushes, NtfMissionTest,
                         ::testing::Values(NtfMissionCase{"ClaimableRaises", true, false, true},
                                           NtfMissionCase{"NotClaimableKeepsOff", false, false, false},
                                           NtfMissionCase{"NotClaimableKeepsOn", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LobbyHandlersTest, MailListMergesBySeqAndTheMarkCountsOnlyUnexpiredNewMail) {
    OpenHome(3);
    ASSERT_TRUE(Settle());
    // The clock stands at 2026-12-26 12:00. Mail 1 is new (State 0) but ran out on 1 December, and
    // mail 2 is still valid but has State 1, so neither may raise the mark.
    server.Answer("mail/get", FakeGameServer::Envelope("Qorvel.LocalResponse.UserMailList",
                                                       {{"MailList", {Mail(1, 0, "2026-12-01 00:00:00"),
                                                                      Mail(2, 1, "2027-01-10 00:00:00")}}}));
    Exchange("mail/get");
    ASSERT_TRUE(data->MailList);
    EXPECT_EQ(data->MailList->size(), 2u);
    // The new mail has expired: no mark over an empty mailbox.
    EXPECT_FALSE(Hud_Lobby::MailAlert());
    EXPECT_FALSE(ui->FindHud<Hud_Lobby>()->Owner()->Find("TopRight/Mail/Alert")->ActiveSelf());

    // The second list leaves out mail 1, repeats mail 2 with State 0 and adds mail 3. Merging by
    // Seq gives 1, 2 and 3; replacing the list would give two entries and plain appending four.
    server.Answer("mail/get", FakeGameServer::Envelope("Qorvel.LocalResponse.UserMailList",
                                                       {{"MailList", {Mail(2, 0, "2027-01-10 00:00:00"),
                                                                      Mail(3, 2, "2027-01-10 00:00:00")}}}));
    Exchange("mail/get");
    ASSERT_EQ(data->MailList->size(), 3u);
    // Index 1 is mail 2, whose State went from 1 back to 0. It is now both new and unexpired,
    // which is what raises the mark.
    EXPECT_EQ((*data->MailList)[1].State, 0);
    EXPECT_TRUE(Hud_Lobby::MailAlert());
    EXPECT_TRUE(ui->FindHud<Hud_Lobby>()->Owner()->Find("TopRight/Mail/Alert")->ActiveSelf());
}

TEST_F(LobbyHandlersTest, NtfMailAsksForTheMailListAgain) {
    // The push carries no mail itself, so the handler has to fetch the list. The fixture already
    // answers that read with an empty list, and Settle lets the request reach the server before it
    // is counted.
    Push("Qorvel.LocalResponse.NtfMail");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("mail/get"), 1);
}

TEST_F(LobbyHandlersTest, PassRefreshReplacesThePassAndRedrawsTheBar) {
    SetLevel(6);
    OpenHome(6);
    ASSERT_TRUE(Settle());
    server.Answer("outgame/battle-pass-refresh",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.BattlePassRefresh",
                                           {{"BattlePass", {{"BattlePassId", 1}, {"Level", 2}, {"Exp", 5}}}}));
    Exchange("outgame/battle-pass-refresh");
    ASSERT_TRUE(data->UserInfo->BattlePass);
    EXPECT_EQ(data->UserInfo->BattlePass->Level, 2);
    EXPECT_EQ(data->UserInfo->BattlePass->Exp, 5);
    // The label is read from the HUD's own scene tree, which shows that the handler redrew the bar
    // and did not just store the new pass.
    engine::SceneObject* level = Hud()->Owner()->Find("TopLeft/BattlePass/Level");
    EXPECT_EQ(level->GetComponent<engine::Text>()->GetText(), "2");
}

// The reply stores the slot and the open page draws its loadout again from it.
TEST_F(LobbyHandlersTest, EquipmentSetStoresTheSlotAndAnUnknownSlotChangesNothing) {
    Qorvel::UserEquipment piece;
    // Slots hold an item's Seq and not its EquipmentId, so the player must own a piece with Seq 77
    // for the page to have something to show for the slot.
    piece.Seq = 77;
    piece.EquipmentId = "EQ_A_0";
    data->UserInfo->UserEquipmentList.push_back(piece);
    EquipmentRoot* page = ui->Push<EquipmentRoot>();
    ASSERT_NE(page, nullptr);
    page->Setup();
    ASSERT_EQ(page->LoadoutSlots().size(), 5u);
    // The slot is seen empty before the reply, so the piece shown afterwards must come from the
    // handler's redraw.
    EXPECT_FALSE(page->LoadoutSlots()[1]->ShownEquipment());
    server.Answer("equipment/set", FakeGameServer::Envelope("Qorvel.LocalResponse.EquipmentSet",
                                                            {{"SlotType", 1}, {"Index", 77}}));
    Exchange("equipment/set");
    EXPECT_EQ(data->UserInfo->UserEquipmentSlotList[1], 77);
    ASSERT_TRUE(page->LoadoutSlots()[1]->ShownEquipment());
    EXPECT_EQ(page->LoadoutSlots()[1]->ShownEquipment()->Seq, 77);
    // This fixture provides no asset catalog, so the mounting sound is requested but cannot be
    // loaded. Both log lines are therefore expected and show that the handler got as far as
    // playing it.
    EXPECT_TRUE(log.HasInfo("sound play - FX_Equipment_Mounting.wav"));
    EXPECT_TRUE(log.HasError("no asset catalog to load FX_sound/FX_Equipment_Mounting.wav"));

    // Taken as a copy, so the comparison below sees a change in any slot. The loadout has slots 0
    // to 4, which makes SlotType 5 the first value outside it.
    const std::vector<std::int64_t> slots = data->UserInfo->UserEquipmentSlotList;
    server.Answer("equipment/set", FakeGameServer::Envelope("Qorvel.LocalResponse.EquipmentSet",
                                                            {{"SlotType", 5}, {"Index", 9}}));
    Exchange("equipment/set");
    EXPECT_EQ(data->UserInfo->UserEquipmentSlotList, slots);
    EXPECT_TRUE(log.HasError("EquipmentSet: no slot 5"));
}

TEST_F(LobbyHandlersTest, SeasonEquipmentReplyFillsTheSlotsMarksTheSeasonProvidedAndOpensThePopup) {
    race->ProvideSeasonEquipment = false;
    // The slot list and changeSlot agree: index 4 holds 900, the Seq of the item sent along in
    // EquipmentInfo.
    server.Answer("outgame/provide-season-equipment",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.SeasonEquipmentProvide",
                                           {{"EquipmentInfo", {{"Seq", 900}, {"EquipmentId", "EQ_S_1"}}},
                                            {"EquipmentSlot", {0, 0, 0, 0, 900}},
                                            {"changeSlot", 4}}));
    Exchange("outgame/provide-season-equipment");
    EXPECT_TRUE(race->ProvideSeasonEquipment);
    EXPECT_EQ(data->UserInfo->UserEquipmentSlotList[4], 900);
    // A slot stores just the Seq, so the handler must also add the item to the player's equipment
    // for the slot to resolve to anything.
    ASSERT_NE(data->UserInfo->GetEquipment(900), nullptr);
    MultiModeNewSeasonPopup* popup = ui->FindPopup<MultiModeNewSeasonPopup>();
    ASSERT_NE(popup, nullptr);
    // The reply names no season; 1 is the season id the fixture sets on the race state.
    EXPECT_EQ(popup->SeasonId, 1);
    EXPECT_EQ(popup->Equipment.Seq, 900);
}

TEST_F(LobbyHandlersTest, RefusedSeasonEquipmentLeavesTheSeasonUnprovided) {
    // Starts unprovided, as in the accepted case, so the two tests differ in their result code and
    // payload alone.
    race->ProvideSeasonEquipment = false;
    server.Answer("outgame/provide-season-equipment",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.SeasonEquipmentProvide", {}, "Fail"));
    Exchange("outgame/provide-season-equipment");
    EXPECT_FALSE(race->ProvideSeasonEquipment);
    EXPECT_EQ(ui->FindPopup<MultiModeNewSeasonPopup>(), nullptr);
}

TEST_F(LobbyHandlersTest, RankingReplyFillsOneRankingPopup) {
    // Scripts a ranking reply with an empty top list and the given own rank. It is called before
    // each request, so the two replies can be told apart by rank 5 and rank 2.
    const auto answer = [this](int myRank) {
        server.Answer("Multi/multiplay-ranking", FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplayRanking",
                                                                          {{"TopRankings", ordered_json::array()},
                                                                           {"MyRanking", {{"Rank", myRank}}}}));
    };
    answer(5);
    Exchange("Multi/multiplay-ranking");
    answer(2);
    Exchange("Multi/multiplay-ranking");
    const std::vector<MultiModeRankingPopup*> popups = ui->FindAllPopup<MultiModeRankingPopup>();
    // The first popup is never closed, so a handler that pushed a popup for each reply would leave
    // two here.
    ASSERT_EQ(popups.size(), 1u);
    ASSERT_TRUE(popups[0]->Ranking.MyRanking.has_value());
    EXPECT_EQ(popups[0]->Ranking.MyRanking->Rank, 2) << "the open popup takes the second reply";
}

TEST_F(LobbyHandlersTest, MatchingCancelLeavesTheWaitingRoomAndOkAsksForTheSeason) {
    // The main page goes under the waiting room, so that leaving the room has a page to fall back
    // to.
    ui->Push<MultiModeRoot>();
    ui->Push<MultiModeWaitingRoom>();
    Run(40);
    // The lobby state and the slot index are put in place by hand, as if a matching were under
    // way. Starting at 2 makes the later -1 a visible change.
    data->LobbyState = Define::LobbyState::MultiModeWaitingRoom;
    race->MatchingMultiModeSlotIndex = 2;
    server.Answer("Multi/multiplay-cancel", FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplayCancel"));
    server.Answer("multi/get-multiplay-season-info",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonInfo"));
    Exchange("Multi/multiplay-cancel");
    // The state is checked as soon as the reply has been handled. The page stack is looked at only
    // after another 40 frames, about two thirds of a second, which leaves time for the room to go
    // away.
    EXPECT_EQ(data->LobbyState, Define::LobbyState::MultiModeMain);
    Run(40);
    EXPECT_EQ(ui->Find<MultiModeWaitingRoom>(), nullptr);
    EXPECT_NE(ui->Find<MultiModeRoot>(), nullptr);
    MessageBoxConfirm* box = ui->Find<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    // Counted before the click, so that the single request found afterwards is known to come from
    // the OK button.
    EXPECT_EQ(server.Count("multi/get-multiplay-season-info"), 0);
    box->Click_OK();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(race->MatchingMultiModeSlotIndex, -1);
    EXPECT_EQ(server.Count("multi/get-multiplay-season-info"), 1);
}

} // namespace
