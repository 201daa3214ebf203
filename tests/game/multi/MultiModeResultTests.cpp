// The race result popup opened by the race result reply (in the game-over batch and as a push): the title's
// grade, the lines with the player's own first, the rows' medals and backgrounds, and the reward handed out
// once by OK, whose reward popup asks for the season when it closes. Against the fake game server and, for the
// push, the test broker.

#include "game/lobby/home/LobbyTestWorld.h"

#include "app/UtilLocks.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/multi/MultiModeResult.h"
#include "net/MqttClient.h"
#include "net/MqttPush.h"
#include "net/MqttTestSupport.h"
#include "state/platform/Auth.h"
#include "net/messages/ChapterRunMessages.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "support/FakeGameServerDocuments.h"
#include "support/ParamName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace {

using lobbytest::FakeGameServer;
using nlohmann::ordered_json;

// A null nickname leaves the Nickname key out of the line altogether instead of sending it as
// null.
ordered_json Line(std::int64_t userId, int rank, const char* nickname, int score) {
    ordered_json line = {{"UserId", userId}, {"Rank", rank}, {"CharacterId", 1}, {"Score", score}};
    if (nickname) {
        line["Nickname"] = nickname;
    }
    return line;
}

// Reply order on purpose: the popup sorts.
ordered_json ResultPayload(bool withReward) {
    // The ranks arrive as 2, 4, 1, 5, 3 with user 1001 in second place, so neither the rank order
    // nor the own line's place at the front can come from the reply itself. The own line says
    // "ServerName", which differs from the profile's "Tester" and so shows which of the two names
    // a row took.
    ordered_json payload = {{"SlotIndex", 1},
                            {"Scores",
                             {Line(2002, 2, "Bora", 800), Line(1001, 4, "ServerName", 500), Line(2001, 1, "Ari", 900),
                              Line(2005, 5, "Eun", 300), Line(2003, 3, "Chan", 700)}},
                            {"Grade", 3},
                            {"Point", 1}};
    if (withReward) {
        // Gold is the balance after the reward, not an amount to add: the tests start at 1200 and
        // expect exactly 4321 after OK. The single RewardList entry of 300 is what fills the
        // reward popup's one slot.
        payload["Reward"] = {{"Currency", {{"Gold", 4321}}},
                             {"RewardList", {{{"itemType", "골드"}, {"itemValue", 300}}}}};
    }
    return payload;
}

// The classes the handler table dispatched, for the batch's order.
std::vector<std::string>& Dispatched() {
    // The list is a function-local static that lives as long as the process, so SetUp has to empty
    // it for each test.
    static std::vector<std::string> names;
    return names;
}

void BindGameOverRecorder(ReceivePacketHandler::HandlerTable& table) {
    // Only GameOver gets a recorder. The MultiplayResult envelope goes to the lobby's own handler,
    // and the tests see that one through the popup it opens.
    table.Add(
        [](Qorvel::LocalResponse::GameOver&, Qorvel::ProtocolEnum::ResultCode) { Dispatched().push_back("GameOver"); });
}

// Signs in user 1001, opens the popup through GameOver as a server batch would, and gives the
// tests the visible rows and a tap on OK.
class MultiModeResultTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        RegisterMultiResultViews();
        PreloadFile(std::string(MultiModeResult::ResourceKey.key));
        PreloadFile(std::string(CommonRewardPopup::ResourceKey.key));
        // The run's game-over handler is not the lobby's: a recorder stands in for it, so the batch's order shows.
        ReceivePacketHandler::Register_RecvHandlers({&lobbytest::BindLobbyHandlers, &BindGameOverRecorder});
        Dispatched().clear();
        // The own line is the signed-in account's.
        auto account = std::make_shared<Qorvel::AccountInfo>();
        // The id equals the UserId of the rank 4 line in ResultPayload, which is what makes that
        // line the player's own.
        account->Id = 1001;
        Platform::Auth::Instance()->AuthUser = account;
        // The season read after the result opens the season page, which asks for the season result.
        data->isFirstConnect = false;
        server.Answer("multi/get-multiplay-season-info",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonInfo", {{"SeasonId", 1}}));
        server.Answer("multi/multiplay-season-result",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonResult"));
    }
    void TearDown() override {
        // The title cases fill the slot records and beforeGrade, and SetUp signs an account in.
        // All of it is undone here, ahead of the base teardown, so that no later test starts with
        // a chapter or a user it didn't set.
        race->MultiplayGameInfo.clear();
        race->beforeGrade = 0;
        if (Platform::Auth* auth = Platform::Auth::Instance()) {
            auth->AuthUser = nullptr;
        }
        lobbytest::LobbyTest::TearDown();
    }

    // Queues a batch of two envelopes, GameOver first and the race result second, sends the
    // request and waits for the reply to be handled. The result is null when no popup opened, so
    // callers assert on it before they read anything.
    MultiModeResult* GameOver(bool withReward) {
        server.Answer(
            "outgame/game-over",
            FakeGameServer::Batch(
                {FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.GameOver", {{"GiveUp", true}}),
                 FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.MultiplayResult", ResultPayload(withReward))}));
        NetworkManager::Instance()->Request("outgame/game-over");
        EXPECT_TRUE(Settle());
        Run(30);
        return ui->FindPopup<MultiModeResult>();
    }

    // Maps a line's index to the view that shows it. The index is parsed from the scene object's
    // name, so the order in which the scroll keeps its views doesn't matter, and an active row
    // must therefore have a numeric name or std::stoi throws. Inactive views are left out.
    std::map<int, MultiModeResultListItem*> Rows(const MultiModeResult* popup) const {
        std::map<int, MultiModeResultListItem*> rows;
        for (int i = 0; i < popup->_infiniteScroll->ViewCount(); ++i) {
            auto* row = dynamic_cast<MultiModeResultListItem*>(popup->_infiniteScroll->View(i));
            if (row && row->Owner()->ActiveSelf()) {
                rows[std::stoi(row->Owner()->Name())] = row;
            }
        }
        return rows;
    }

    // Presses and releases at the centre of the button's world rectangle through the event system,
    // not by calling the click handler. No frame is run here, so two calls in a row land in the
    // same frame.
    void TapOk(const MultiModeResult* popup) {
        const engine::Vector2 centre =
            popup->Owner()->Find("Frame/OkButton")->GetComponent<engine::RectTransform>()->WorldRect().Center();
        events.PointerDown(centre);
        events.PointerUp(centre);
    }
    int SeasonReads() const { return server.Count("multi/get-multiplay-season-info"); }
};

TEST_F(MultiModeResultTest, TheGameOverBatchOpensTheResultWithTheOwnLineFirstAndMarked) {
    OpenHome(1);
    MultiModeResult* popup = GameOver(true);
    ASSERT_NE(popup, nullptr);
    // The recorder knows one class only, so the list holds one name even though two envelopes
    // came. The popup found above is the proof for the second.
    EXPECT_EQ(Dispatched(), (std::vector<std::string>{"GameOver"})) << "both envelopes of the batch are handled";
    EXPECT_EQ(ui->FindAllPopup<MultiModeResult>().size(), 1u);
    std::vector<int> ranks;
    for (const Qorvel::MultiplayScore& line : popup->Lines()) {
        ranks.push_back(line.Rank);
    }
    // The own line, rank 4, moves to the front and the others follow by rank: 1, 2, 3, 5.
    EXPECT_EQ(ranks, (std::vector<int>{4, 1, 2, 3, 5}));
    const std::map<int, MultiModeResultListItem*> rows = Rows(popup);
    ASSERT_EQ(rows.size(), 5u);
    MultiModeResultListItem* own = rows.at(0);
    EXPECT_TRUE(own->_goMe->ActiveSelf());
    EXPECT_EQ(own->_textNickName->GetText(), "Tester") << "the profile's nickname, not the line's";
    EXPECT_EQ(own->_textNormalRanking->GetText(), "4");
    EXPECT_TRUE(own->_textNormalRanking->Owner()->ActiveSelf());
    EXPECT_EQ(own->_textScore->GetText(), "500");
    EXPECT_EQ(log.CountErrors(), 0);
}

struct RowCase {
    std::string Name;
    // Position in the sorted list, where 0 is the own line. Taking rank 4 out of the sequence puts
    // ranks 1, 2 and 3 at indexes 1, 2 and 3, and rank 5 at index 4.
    int Index;
    std::string Nickname;
    int Medal; // 1 to 3, or 0 for the rank as text
    // Compared only when Medal is 0, since the rank text is hidden behind a medal.
    std::string RankText;
    // The background goes to even indexes: 2 and 4 have it, 1 and 3 don't, and the own row at 0
    // has it too.
    bool Box;
};

class MultiModeResultRowTest : public MultiModeResultTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(MultiModeResultRowTest, EachRowShowsItsNameMedalOrRankAndEveryOtherBackground) {
    const RowCase& c = GetParam();
    MultiModeResult* popup = GameOver(true);
    ASSERT_NE(popup, nullptr);
    MultiModeResultListItem* row = Rows(popup).at(c.Index);
    EXPECT_EQ(row->_textNickName->GetText(), c.Nickname);
    EXPECT_FALSE(row->_goMe->ActiveSelf());
    EXPECT_FALSE(row->_goRetire->ActiveSelf());
    EXPECT_EQ(row->_go1st->ActiveSelf(), c.Medal == 1);
    EXPECT_EQ(row->_go2nd->ActiveSelf(), c.Medal == 2);
    EXPECT_EQ(row->_go3rd->ActiveSelf(), c.Medal == 3);
    // A medal and the rank text exclude each other, so the text's object is active only for the
    // row without a medal.
    EXPECT_EQ(row->_textNormalRanking->Owner()->ActiveSelf(), c.Medal == 0);
    if (c.Medal == 0) {
        EXPECT_EQ(row->_textNormalRanking->GetText(), c.RankText);
    }
    EXPECT_EQ(row->_goImageListBox->ActiveSelf(), c.Box);
    EXPECT_EQ(row->_goRewardPivot->ChildCount(), 0) << "the reward area stays empty";
}

INSTANTIATE_TEST_SUITE_P(Lines, MultiModeResultRowTest,
                         ::testing::Values(RowCase{"First", 1, "Ari", 1, "", false},
                                           RowCase{"Second", 2, "Bora", 2, "", true},
                                           RowCase{"Third", 3, "Chan", 3, "", false},
                                           RowCase{"Fifth", 4, "Eun", 0, "5", true}),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

// Calls Setup again on a row that already shows "Ari" and the first-place medal, as happens when
// the scroll reuses a view. Anything Setup fails to reset would remain visible.
TEST_F(MultiModeResultTest, TheOwnRowHasTheBackgroundAndAReusedRowWithoutANameShowsNone) {
    MultiModeResult* popup = GameOver(true);
    ASSERT_NE(popup, nullptr);
    MultiModeResultListItem* row = Rows(popup).at(1);
    EXPECT_TRUE(Rows(popup).at(0)->_goImageListBox->ActiveSelf());
    ASSERT_EQ(row->_textNickName->GetText(), "Ari");
    // Nickname is left unset, so the old name has to be blanked, and rank 6 has to switch the
    // medal off and the rank text on.
    Qorvel::MultiplayScore nameless;
    nameless.UserId = 3000;
    nameless.Rank = 6;
    row->Setup(nameless, 1, 1);
    EXPECT_EQ(row->_textNickName->GetText(), "");
    EXPECT_EQ(row->_textNormalRanking->GetText(), "6");
    EXPECT_FALSE(row->_go1st->ActiveSelf());
}

// The slot record comes before the earlier grade: chapter 204 together with BeforeGrade 2 gives
// "3", while BeforeGrade 2 alone gives "1". The reply's own Grade is 3 in each case, so the title
// "1" shows that it isn't the source.
struct TitleCase {
    std::string Name;
    int SlotChapter; // 0: no slot record
    int BeforeGrade;
    std::string Grade; // "" without a chapter row
};

class MultiModeResultTitleTest : public MultiModeResultTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(MultiModeResultTitleTest, TheTitleNamesTheGradeOfTheRacedChapter) {
    const TitleCase& c = GetParam();
    if (c.SlotChapter != 0) {
        auto game = std::make_shared<Qorvel::MultiplayGameInfo>();
        // The same slot as SlotIndex in ResultPayload, so that the record belongs to the race the
        // result is about.
        game->SlotIndex = 1;
        // InGameInfo and its ChapterInfo are both optional and have to be emplaced, outer one
        // first, before the chapter id can be written.
        game->InGameInfo.emplace();
        game->InGameInfo->ChapterInfo.emplace();
        game->InGameInfo->ChapterInfo->Id = c.SlotChapter;
        race->MultiplayGameInfo = {game};
    }
    // Set before GameOver, because the popup takes its title while the reply is being handled.
    race->beforeGrade = c.BeforeGrade;
    MultiModeResult* popup = GameOver(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_title->GetText(), StringHelper::GetStringFormat("아웃게임_멀티모드결과팝업_타이틀", c.Grade));
    // Both sides of the check above use the same lookup and would agree even on a bare key, so
    // that case is ruled out separately.
    EXPECT_NE(popup->_title->GetText(), "아웃게임_멀티모드결과팝업_타이틀") << "the key is in the string table";
    // A missing chapter is logged exactly once, and a found one not at all.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "데이터 없음: chapter of the result"), c.Grade.empty() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Chapters, MultiModeResultTitleTest,
                         ::testing::Values(TitleCase{"FromTheSlotRecord", 204, 2, "3"},
                                           TitleCase{"FromTheGradeBefore", 0, 2, "1"},
                                           TitleCase{"WithoutAChapter", 0, 0, ""}),
                         [](const auto& info) { return testsupport::ParamName(info.param.Name); });

TEST_F(MultiModeResultTest, OkAppliesTheRewardOnceAndTheRewardPopupsCloseAsksForTheSeasonUnderTheLock) {
    OpenHome(1);
    ASSERT_TRUE(Settle());
    MultiModeResult* popup = GameOver(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(data->UserInfo->Gold, 1200) << "nothing before OK";
    // Two taps fall in the same frame and a third comes one frame later, so the reward must be
    // guarded against both kinds of repeat.
    TapOk(popup);
    TapOk(popup);
    Run(1);
    TapOk(popup);
    Run(30);
    EXPECT_EQ(data->UserInfo->Gold, 4321);
    // The stored gold is right at once, but the HUD's text is pumped for because it may follow
    // later.
    EXPECT_TRUE(Pump([&] { return Hud()->GoldText()->GetText() == "4321"; }));
    const std::vector<CommonRewardPopup*> rewards = ui->FindAllPopup<CommonRewardPopup>();
    ASSERT_EQ(rewards.size(), 1u) << "a double tap shows one reward popup";
    // One slot for the one RewardList entry; the Currency block adds none.
    ASSERT_EQ(rewards[0]->ItemSlots().size(), 1u);
    EXPECT_TRUE(rewards[0]->ItemSlots()[0]->Owner()->ActiveSelf());
    EXPECT_EQ(ui->FindPopup<MultiModeResult>(), nullptr);
    EXPECT_EQ(SeasonReads(), 0) << "the season is asked for when the reward popup closes";

    // The second close comes while the first one's request is still out, and the count of 1 after
    // Settle shows that it sent nothing.
    rewards[0]->OnClickClose();
    // No frame has run since the close, so the request and its lock must begin inside the close
    // call itself.
    EXPECT_EQ(util::PendingLockPacketRequests(), 1) << "the season read holds the input lock";
    rewards[0]->OnClickClose();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(SeasonReads(), 1) << testing::PrintToString(Paths());
    const std::vector<FakeGameServer::Request> reads = server.Requests("multi/get-multiplay-season-info");
    EXPECT_TRUE(reads[0].Body.empty() || reads[0].Body == "{}") << reads[0].Body;
    EXPECT_EQ(ui->FindPopup<CommonRewardPopup>(), nullptr);
}

// With no Reward in the reply there is no popup whose close could ask for the season, so OK has to
// send the request itself and the gold stays at 1200.
TEST_F(MultiModeResultTest, WithoutARewardOkAsksForTheSeasonAtOnceAndShowsNoRewardPopup) {
    MultiModeResult* popup = GameOver(false);
    ASSERT_NE(popup, nullptr);
    TapOk(popup);
    Run(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ui->FindPopup<CommonRewardPopup>(), nullptr);
    EXPECT_EQ(SeasonReads(), 1);
    EXPECT_EQ(data->UserInfo->Gold, 1200);
}

TEST_F(MultiModeResultTest, TheResultPushedOnTheUserTopicOpensTheSamePopupOnce) {
    testsupport::FakeGameServerWithBroker pushes;
    MqttClient* client = nettest::MakeMqttClient(pushes.Broker().Port());
    // The handlers for user 1001 are registered before Connect, so they are in place by the time a
    // message can arrive.
    ReceivePacketHandler::Register_Mqtt(*client, 1001);
    client->Connect();
    ASSERT_TRUE(nettest::PumpUntil([&] { return client->mqttClientConnected.load(); })) << pushes.Broker().LogText();
    // The same envelope as in the game-over batch, but sent on its own without the batch around
    // it.
    const std::string text =
        FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.MultiplayResult", ResultPayload(true)).dump();
    // Published until the subscription is active at the broker and the push has been dispatched, then once
    // more: a push delivered twice must not open a second popup.
    bool opened = false;
    for (int i = 0; i < 50 && !opened; ++i) {
        pushes.Publish("kt/user/1001", text);
        opened = nettest::PumpUntil([&] { return ui->FindPopup<MultiModeResult>() != nullptr; }, 0.2);
    }
    ASSERT_TRUE(opened) << pushes.Broker().LogText();
    pushes.Publish("kt/user/1001", text);
    // The second push should leave nothing visible, so the test waits for its log line instead.
    // Without this wait, the single popup could just mean that the push hadn't arrived yet.
    ASSERT_TRUE(nettest::PumpUntil([&] { return log.Count(engine::LogLevel::Info, "race result of slot 1") >= 2; }));
    Run(10);
    const std::vector<MultiModeResult*> popups = ui->FindAllPopup<MultiModeResult>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->Lines().front().UserId, 1001);
    EXPECT_EQ(Rows(popups[0]).at(0)->_textNickName->GetText(), "Tester");
}

} // namespace
