/*
 * Sends requests to a fake game server and checks what the reply handlers leave in the race and
 * user records, and which pages and popups they open or close. A test scripts a reply with
 * server.Answer, sends the path through Exchange, which waits until the reply has been worked off,
 * and then reads race, data and ui. Those records are shared with the handlers, so the state that
 * picks a handler's branch must be set before the exchange. The last test takes the other way in:
 * the same kind of message arrives as an MQTT push from a broker.
 */
#include "game/lobby/home/LobbyTestWorld.h"

#include "app/views/MessageBoxConfirm.h"
#include "game/lobby/home/LobbySelectGameModepopup.h"
#include "game/multi/MultiModeNewSeasonPopup.h"
#include "game/multi/MultiModeResult.h"
#include "game/multi/MultiModeSeasonResultPopup.h"
#include "net/MqttClient.h"
#include "net/MqttPush.h"
#include "net/MqttTestSupport.h"
#include "state/records/UserInfo.h"
#include "ui/StringHelper.h"

#include "engine/ui/Text.h"

#include "support/FakeGameServerDocuments.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace {

using lobbytest::FakeGameServer;
using nlohmann::ordered_json;

// The id stands both on the slot entry and inside its InGameInfo, as one game carries one id.
// SlotGame(1, 12) gives slot 1 with game 12 and no opponents.
ordered_json SlotGame(int slot, std::int64_t gameId) {
    return {{"SlotIndex", slot},
            {"GameId", gameId},
            {"InGameInfo", {{"GameId", gameId}}},
            {"Players", ordered_json::array()}};
}

// The lobby with the race's replies bound as the lobby entry binds them, against the fake game server.
class MultiplayHandlersTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        // The result popup's template is loaded before any reply can ask for it.
        PreloadFile("MultiMode_SeasonResult_Popup");
        // With the flag false the season reply is free to open the season page; the first test
        // sets it to true to get the path that only stores.
        data->isFirstConnect = false;
    }
    void TearDown() override {
        // The race records are emptied before the base fixture goes down, so that slot games of
        // one test are not counted by the next.
        race->ResetMultiMode();
        race->MultiplayGameInfo.clear();
        data->isFirstConnect = false;
        lobbytest::LobbyTest::TearDown();
    }

    // A failed ASSERT here leaves only this helper: the test is marked as failed, but its body
    // goes on after the call.
    void Exchange(std::string_view path) {
        NetworkManager::Instance()->Request(path);
        ASSERT_TRUE(Settle());
    }
    // Each number differs from the others, so a value stored in the wrong field fails its check.
    // The list key must keep this spelling, which the GetMultiplayInfo messages below use as well.
    void AnswerSeasonInfo(int seasonId = 3) {
        server.Answer("multi/get-multiplay-season-info",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonInfo",
                                               {{"SeasonId", seasonId},
                                                {"Grade", 2},
                                                {"Point", 1},
                                                {"Exp", 40},
                                                {"MaxScore", 900},
                                                {"ProvideEquipment", true},
                                                {"MultplayGameInfoList", {SlotGame(0, 11), SlotGame(1, 12)}}}));
    }
    // prevExp decides whether the handler shows the popup: 0 shows none, 120 shows one. gold is
    // the new total, not an amount to add: a reply with 5000 leaves 5000, and the 300 in
    // RewardList is not put on top.
    static ordered_json SeasonResult(int prevExp, std::int64_t gold) {
        return {
            {"SeasonId", 1},
            {"Rank", 4},
            {"PrevGrade", 3},
            {"ClearTime", 3725},
            {"GameScore", 1500},
            {"PrevExp", prevExp},
            {"Reward", {{"Currency", {{"Gold", gold}}}, {"RewardList", {{{"itemType", "골드"}, {"itemValue", 300}}}}}}};
    }
    std::vector<std::int64_t> SlotGameIds() const {
        std::vector<std::int64_t> ids;
        for (const auto& game : race->MultiplayGameInfo) {
            // A null entry becomes -1, so an empty slot shows up in the comparison instead of
            // being dereferenced.
            ids.push_back(game ? game->GameId : -1);
        }
        return ids;
    }
};

TEST_F(MultiplayHandlersTest, TheGameStartsSeasonReplyStoresTheSeasonAndOpensNothing) {
    // Must be set before the exchange, since SetUp has just cleared it.
    data->isFirstConnect = true;
    AnswerSeasonInfo();
    Exchange("multi/get-multiplay-season-info");
    EXPECT_EQ(race->MultiplaySeasonId, 3);
    EXPECT_EQ(race->MultiplayRiftGrade, 2);
    EXPECT_EQ(race->MultiplayRiftPoint, 1);
    EXPECT_EQ(race->MultiPlaySeasonExp, 40);
    EXPECT_EQ(race->SeasonMaxScore, 900);
    EXPECT_TRUE(race->ProvideSeasonEquipment);
    EXPECT_EQ(SlotGameIds(), (std::vector<std::int64_t>{11, 12}));
    EXPECT_EQ(ui->Find<MultiModeRoot>(), nullptr);
    // On this path the reply also sends no follow-up request for the last season's result.
    EXPECT_EQ(server.Count("multi/multiplay-season-result"), 0);
}

TEST_F(MultiplayHandlersTest, TheModePopupsReplyPushesTheSeasonPageAndAsksForTheResultOnce) {
    // The season reply triggers this second request by itself, so an answer for it has to be
    // ready; it carries no payload.
    server.Answer("multi/multiplay-season-result",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonResult"));
    ASSERT_NE(ui->PushPopup<LobbySelectGameModepopup>(), nullptr);
    Run(30);
    AnswerSeasonInfo();
    Exchange("multi/get-multiplay-season-info");
    Run(30);
    MultiModeRoot* page = ui->Find<MultiModeRoot>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsFromLobby());
    EXPECT_EQ(ui->FindPopup<LobbySelectGameModepopup>(), nullptr) << "the mode popup closes";
    EXPECT_EQ(server.Count("multi/multiplay-season-result"), 1);

    // The page is open now: a second reply redraws it and asks for nothing.
    Exchange("multi/get-multiplay-season-info");
    // The same pointer shows that the page was kept and not pushed again. IsFromLobby turns false
    // because this reply found no mode popup to come from.
    EXPECT_EQ(ui->Find<MultiModeRoot>(), page);
    EXPECT_FALSE(page->IsFromLobby());
    EXPECT_EQ(server.Count("multi/multiplay-season-result"), 1);
}

TEST_F(MultiplayHandlersTest, ASeasonResultWithoutExperienceRaisesTheHudGoldAndShowsNoPopup) {
    // The gold label belongs to the lobby HUD, so the home page has to be open before the reply
    // comes.
    OpenHome(1);
    ASSERT_TRUE(Settle());
    ASSERT_NE(Hud(), nullptr);
    server.Answer("multi/multiplay-season-result",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonResult", SeasonResult(0, 5000)));
    Exchange("multi/multiplay-season-result");
    EXPECT_EQ(data->UserInfo->Gold, 5000);
    // The record holds the new gold once the exchange has settled, while the label is polled over
    // further frames until it reads the same.
    EXPECT_TRUE(Pump([&] { return Hud()->GoldText()->GetText() == "5000"; }));
    EXPECT_EQ(ui->FindPopup<MultiModeSeasonResultPopup>(), nullptr);
}

TEST_F(MultiplayHandlersTest, ASeasonResultWithExperienceShowsOneResultPopup) {
    server.Answer("multi/multiplay-season-result",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonResult", SeasonResult(120, 5000)));
    Exchange("multi/multiplay-season-result");
    Exchange("multi/multiplay-season-result");
    const std::vector<MultiModeSeasonResultPopup*> popups = ui->FindAllPopup<MultiModeSeasonResultPopup>();
    ASSERT_EQ(popups.size(), 1u) << "a second reply reuses the popup";
    EXPECT_EQ(popups[0]->_textRanking->GetText(), "4");
    // 3725 s is 1 h 2 min 5 s. The expected text comes from the same helper, so this checks the
    // value shown and not the format.
    EXPECT_EQ(popups[0]->_textBestTime->GetText(), StringHelper::TimeToStrHMS(3725));
}

TEST_F(MultiplayHandlersTest, ARefusedSeasonResultChangesNothing) {
    // The payload is the one that opens the popup and sets the gold in the tests above, so only
    // the "Fail" result can account for nothing happening.
    server.Answer(
        "multi/multiplay-season-result",
        FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonResult", SeasonResult(120, 5000), "Fail"));
    Exchange("multi/multiplay-season-result");
    EXPECT_EQ(data->UserInfo->Gold, 1200);
    EXPECT_EQ(ui->FindPopup<MultiModeSeasonResultPopup>(), nullptr);
}

TEST_F(MultiplayHandlersTest, TheSeasonEquipmentTwiceListsThePieceOnce) {
    server.Answer("outgame/provide-season-equipment",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.SeasonEquipmentProvide",
                                           {{"EquipmentInfo", {{"Seq", 900}, {"EquipmentId", "EQ_S_1"}}},
                                            {"EquipmentSlot", {0, 0, 0, 0, 900}}}));
    // The count is taken first because the user may already own pieces; two replies with Seq 900
    // must add exactly one.
    const std::size_t before = data->UserInfo->UserEquipmentList.size();
    Exchange("outgame/provide-season-equipment");
    Exchange("outgame/provide-season-equipment");
    const auto& pieces = data->UserInfo->UserEquipmentList;
    EXPECT_EQ(pieces.size(), before + 1);
    EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(), [](const auto& piece) { return piece.Seq == 900; }), 1);
    // The slot list is taken over whole from the reply, with the new piece in the fifth place.
    EXPECT_EQ(data->UserInfo->UserEquipmentSlotList, (std::vector<std::int64_t>{0, 0, 0, 0, 900}));
    EXPECT_TRUE(race->ProvideSeasonEquipment);
}

TEST_F(MultiplayHandlersTest, TheCancelBoxClosedByBackStillResetsAndAsksForTheSeason) {
    ui->Push<MultiModeRoot>();
    Run(30);
    // A current game and a matching slot are set so that the reset can be seen: they must end as
    // null and -1.
    race->CurrentMultiGameInfo = std::make_shared<Qorvel::MultiplayGameInfo>();
    race->MatchingMultiModeSlotIndex = 1;
    server.Answer("Multi/multiplay-cancel", FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplayCancel"));
    AnswerSeasonInfo();
    Exchange("Multi/multiplay-cancel");
    Run(30);
    ASSERT_NE(ui->Find<MessageBoxConfirm>(), nullptr);
    EXPECT_EQ(server.Count("multi/get-multiplay-season-info"), 0) << "nothing before the box closes";
    // Back closes the box without its button being pressed, so the reset and the season request
    // have to hang on the closing itself.
    ui->Back();
    ASSERT_TRUE(Pump([&] { return server.Count("multi/get-multiplay-season-info") == 1; }));
    // The count rises when the request reaches the server; settling lets the reply be handled
    // before the slot games are read.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ui->Find<MessageBoxConfirm>(), nullptr);
    EXPECT_EQ(race->CurrentMultiGameInfo, nullptr);
    EXPECT_EQ(race->MatchingMultiModeSlotIndex, -1);
    EXPECT_EQ(SlotGameIds(), (std::vector<std::int64_t>{11, 12})) << "the season reply was handled";
}

TEST_F(MultiplayHandlersTest, MultiplayInfoInABatchReplacesTheSlotGames) {
    // One placeholder game is put in first: a handler that appended would leave two entries, where
    // replacing leaves one.
    race->MultiplayGameInfo = {std::make_shared<Qorvel::MultiplayGameInfo>()};
    server.Answer("multi/some-read",
                  FakeGameServer::Batch({FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.GetMultiplayInfo",
                                                                      {{"MultplayGameInfoList", {SlotGame(2, 31)}}})}));
    Exchange("multi/some-read");
    // The list follows the reply's order and length. The game of slot 2 is the only entry and is
    // not moved to index 2.
    EXPECT_EQ(SlotGameIds(), (std::vector<std::int64_t>{31}));
    EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(MultiplayHandlersTest, AMultiGameOverBatchShowsNoMissingHandlerBoxButTheRaceResult) {
    RegisterMultiResultViews();
    // The race result opens as a popup from the handler, so its view and template must be there
    // before the exchange.
    PreloadFile(std::string(MultiModeResult::ResourceKey.key));
    server.Answer("outgame/game-over", FakeGameServer::Batch({FakeGameServer::EnvelopeJson(
                                           "Qorvel.LocalResponse.MultiplayResult", {{"SlotIndex", 1}, {"Grade", 2}})}));
    Exchange("outgame/game-over");
    Run(30);
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr);
    EXPECT_EQ(log.CountErrors("Not Found Protocol Handler"), 0);
    EXPECT_TRUE(log.HasInfo("race result of slot 1"));
    EXPECT_NE(ui->FindPopup<MultiModeResult>(), nullptr);
}

TEST_F(MultiplayHandlersTest, MultiplayInfoPushedOnTheUserTopicReplacesTheSlotGames) {
    testsupport::FakeGameServerWithBroker pushes;
    race->MultiplayGameInfo = {std::make_shared<Qorvel::MultiplayGameInfo>()};
    MqttClient* client = nettest::MakeMqttClient(pushes.Broker().Port());
    // The id 1001 has to match the topic published to below, and the handlers are bound before the
    // client connects.
    ReceivePacketHandler::Register_Mqtt(*client, 1001);
    client->Connect();
    ASSERT_TRUE(nettest::PumpUntil([&] { return client->mqttClientConnected.load(); })) << pushes.Broker().LogText();
    const std::string text =
        FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.GetMultiplayInfo",
                                     {{"MultplayGameInfoList", {SlotGame(0, 41), SlotGame(1, 42)}}})
            .dump();
    // Published until the subscription is active at the broker and the push has been dispatched.
    bool replaced = false;
    // The loop stops at the first success and gives up after 50 rounds. Sending the text
    // repeatedly does no harm, because each push replaces the list with the same two games.
    for (int i = 0; i < 50 && !replaced; ++i) {
        pushes.Publish("kt/user/1001", text);
        replaced = nettest::PumpUntil([&] { return SlotGameIds() == std::vector<std::int64_t>{41, 42}; }, 0.2);
    }
    EXPECT_TRUE(replaced) << pushes.Broker().LogText();
}

} // namespace
