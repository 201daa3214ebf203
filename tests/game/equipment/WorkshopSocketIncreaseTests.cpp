// The workshop's socket tab on the design tables (grade 0 chances 30, 60, 90 and then 100 %; an attempt costs 500
// gold): the modes, the chance per material count, the socket places, the request's stacks and the reply through
// the working and result popups.

#include "game/equipment/WorkShopTabsTestWorld.h"

#include "game/items/ItemSlot.h"

#include "support/ParamName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace workshoptest;

// Plays the socket tab through from owned pieces to the popups: a test puts pieces and gems into
// the player data, opens the page on piece 1, taps materials in by icon and reads the tab, the
// request or the result. The reply has to be queued with the fake server before Send, because Send
// confirms the price and waits until the exchange has settled. The parameterized suites reuse
// these helpers for the chances and for the two outcomes. The last suite swaps the chance table
// before the page opens.
class WorkshopSocketIncreaseTest : public WorkShopTabsTest {
protected:
    static WorkshopSocketIncrease* Tab(WorkShopRoot* page) { return page->_socketIncrease; }
    // The piece in the reply carries sequence 1, so it matches tests whose target is piece 1. The
    // socket count is the value under test, because the tab judges success by it.
    void AnswerWith(int sockets, const char* id = "EQ_W_2") {
        server.Answer("equipment/socket-increase",
                      FakeGameServer::Envelope(
                          "Qorvel.LocalResponse.EquipmentSocketIncrease",
                          {{"TargetEquipment", PieceJson(1, id, 0, sockets)}, {"ItemResult", ordered_json::object()}}));
    }
    // ASSERT_TRUE returns from this helper alone, so a caller goes on with its own checks after an
    // exchange that did not settle.
    void Send(WorkShopRoot* page) {
        Tap(Tab(page)->_currencyBtn->Owner());
        ConfirmPriceBox("작업실_소켓증가_확인");
        ASSERT_TRUE(Settle());
        Run(2);
    }
};

// The chance is the label's exact text, percent sign included.
struct ChanceCase {
    const char* name;
    int materials;
    const char* chance;
};

class WorkshopSocketChanceTest : public WorkshopSocketIncreaseTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(WorkshopSocketChanceTest, TheChanceIsTheGradeRowsValueForThatManyMaterials) {
    Own(1, "EQ_W_0");
    // Materials take the sequences from 10 up, so ten of them use 10 to 19 and stay clear of
    // target 1.
    for (int i = 0; i < GetParam().materials; ++i) {
        Own(10 + i, "EQ_A_0");
    }
    WorkShopRoot* page = OpenOn(Left::SocketIncrease, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Tab(page)->_mode, WorkshopSocketIncrease::SocketProcessMode::UnSelectMaterials);
    for (int i = 0; i < GetParam().materials; ++i) {
        TapIcon(page, 10 + i);
    }
    // One material is already enough for this mode, as the OneMaterial case shows.
    EXPECT_EQ(Tab(page)->_mode, WorkshopSocketIncrease::SocketProcessMode::AllSelect);
    EXPECT_TRUE(Shown(Tab(page)->_percentObj));
    // The steps are 30, 60, 90 and then 100, so ten materials lie well past the last step and must
    // still read 100%.
    EXPECT_EQ(TextOf(Tab(page)->_percent), GetParam().chance);
}

INSTANTIATE_TEST_SUITE_P(Counts, WorkshopSocketChanceTest,
                         ::testing::Values(ChanceCase{"OneMaterial", 1, "30%"}, ChanceCase{"TenMaterials", 10, "100%"}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(WorkshopSocketIncreaseTest, TappingAMaterialShiftsTheRestAndLowersTheChance) {
    Own(1, "EQ_W_0");
    Own(10, "EQ_A_0");
    Own(11, "EQ_B_0");
    Own(12, "EQ_C_0");
    WorkShopRoot* page = OpenOn(Left::SocketIncrease, 1);
    ASSERT_NE(page, nullptr);
    for (std::int64_t seq : {10, 11, 12}) {
        TapIcon(page, seq);
    }
    EXPECT_EQ(TextOf(Tab(page)->_percent), "90%");
    // Tapping the first place takes out piece 10. Pieces 11 and 12 move up to places 0 and 1,
    // place 2 is cleared, and the chance falls from the three-material 90% to the two-material
    // 60%.
    Tap(Tab(page)->_materialEquipments[0]->Owner());
    EXPECT_EQ(Materials(page), (std::vector<std::int64_t>{11, 12}));
    EXPECT_EQ(TextOf(Tab(page)->_percent), "60%");
    ASSERT_TRUE(Tab(page)->_materialEquipments[0]->ShownEquipment());
    EXPECT_EQ(Tab(page)->_materialEquipments[0]->ShownEquipment()->Seq, 11);
    EXPECT_FALSE(Tab(page)->_materialEquipments[2]->ShownEquipment()) << "the place beyond the materials is empty";
}

TEST_F(WorkshopSocketIncreaseTest, UnopenedPlacesShowNeitherTheEmptyLookNorAGem) {
    // Two opened sockets and one gem give three different places: place 0 holds the gem, place 1
    // is open and free, place 2 is still closed. A closed place has to show neither look, or it
    // would read as a free socket.
    Own(1, "EQ_W_4", 0, 2);
    OwnGem(105, "GEM_2", 1);
    WorkShopRoot* page = OpenOn(Left::SocketIncrease, 1);
    ASSERT_NE(page, nullptr);
    const std::vector<GemSlot*>& places = Tab(page)->_gemSlots;
    ASSERT_EQ(places.size(), 3u);
    EXPECT_TRUE(Shown(places[0]->_active));
    EXPECT_FALSE(Shown(places[0]->_empty));
    EXPECT_FALSE(Shown(places[1]->_active));
    EXPECT_TRUE(Shown(places[1]->_empty)) << "opened and free";
    EXPECT_FALSE(Shown(places[2]->_active));
    EXPECT_FALSE(Shown(places[2]->_empty)) << "not opened";
}

// Both the target and material 10 carry a gem, which tells the two apart in the request: gem 110
// goes along with its piece, while gem 105 stays out because its piece is the one being improved.
TEST_F(WorkshopSocketIncreaseTest, TheRequestSendsMaterialGemsFirstAndNotTheTargetsGems) {
    Own(1, "EQ_W_2", 0, 1);
    OwnGem(105, "GEM_2", 1);
    Own(10, "EQ_A_2", 0, 1);
    OwnGem(110, "GEM_1", 10);
    Own(11, "EQ_B_2");
    WorkShopRoot* page = OpenOn(Left::SocketIncrease, 1);
    ASSERT_NE(page, nullptr);
    TapIcon(page, 10);
    // Piece 10 becomes a material after this box is accepted. Piece 11 has no gem and is taken by
    // the tap alone.
    MessageBoxConfirm* confirm = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(confirm, nullptr) << "a piece with a gem is confirmed first";
    confirm->Click_OK();
    Run(1);
    TapIcon(page, 11);
    ASSERT_EQ(Materials(page), (std::vector<std::int64_t>{10, 11}));
    AnswerWith(2);
    Send(page);
    const auto requests = server.Requests("equipment/socket-increase");
    ASSERT_EQ(requests.size(), 1u);
    const ordered_json& body = requests[0].Json;
    EXPECT_EQ(body["EquipmentIndex"], 1);
    std::vector<std::int64_t> seqs;
    std::vector<std::string> types;
    for (const ordered_json& stack : body["MaterialEquipments"]) {
        seqs.push_back(stack["SeqId"].get<std::int64_t>());
        types.push_back(stack["itemType"].get<std::string>());
    }
    // The gem stack comes before both equipment stacks, although its piece was tapped first. The
    // order is part of what is checked, so the lists are compared whole.
    EXPECT_EQ(seqs, (std::vector<std::int64_t>{110, 10, 11}));
    EXPECT_EQ(types, (std::vector<std::string>{"마법보석", "장비", "장비"}));
    EXPECT_EQ(body["MaterialEquipments"][1]["itemId"], "EQ_A_2");
    EXPECT_EQ(body["MaterialEquipments"][1]["itemValue"], 1);
}

// The target starts with one socket, so a reply with 2 is a success and a reply with 1 is a failed
// attempt that was still answered normally.
struct OutcomeCase {
    const char* name;
    int sockets;
    bool success;
};

class WorkshopSocketOutcomeTest : public WorkshopSocketIncreaseTest,
                                  public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(WorkshopSocketOutcomeTest, SuccessIsTheSocketCountRisingAndTheTabStartsOverOnThePiece) {
    const OutcomeCase& c = GetParam();
    Own(1, "EQ_W_2", 0, 1);
    Own(10, "EQ_A_2");
    WorkShopRoot* page = OpenOn(Left::SocketIncrease, 1);
    ASSERT_NE(page, nullptr);
    TapIcon(page, 10);
    AnswerWith(c.sockets);
    Send(page);
    // Checked before the popups are skipped, so the player data must not wait for the working
    // popup to end.
    EXPECT_EQ(data->UserInfo->UserEquipmentList.front().Socket, c.sockets) << "the reply's piece is applied";
    WorkShopResultPopup* result = SkipToResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Shown(result->_success), c.success);
    EXPECT_EQ(Shown(result->_fail), !c.success);
    // The page has to hold the updated piece and no materials while the result is still showing. A
    // stale copy would start the next attempt from the old socket count.
    ASSERT_TRUE(page->_selectEquipment);
    EXPECT_EQ(page->_selectEquipment->Socket, c.sockets);
    EXPECT_TRUE(page->_materialEquipmentInfo.empty());
    EXPECT_EQ(Tab(page)->_mode, WorkshopSocketIncrease::SocketProcessMode::UnSelectMaterials);
    result->OnClickOk();
    Run(30);
    EXPECT_EQ(CountResultPopups(), 0);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, WorkshopSocketOutcomeTest,
                         ::testing::Values(OutcomeCase{"Rose", 2, true}, OutcomeCase{"Unchanged", 1, false}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(WorkshopSocketIncreaseTest, ARefusedReplyKeepsTheMaterials) {
    Own(1, "EQ_W_2", 0, 1);
    Own(10, "EQ_A_2");
    WorkShopRoot* page = OpenOn(Left::SocketIncrease, 1);
    ASSERT_NE(page, nullptr);
    TapIcon(page, 10);
    // The body holds a piece with two sockets on purpose: the "Fail" result must win over it, so
    // the stored count stays 1 and material 10 remains selected.
    server.Answer("equipment/socket-increase",
                  FakeGameServer::Envelope(
                      "Qorvel.LocalResponse.EquipmentSocketIncrease",
                      {{"TargetEquipment", PieceJson(1, "EQ_W_2", 0, 2)}, {"ItemResult", ordered_json::object()}},
                      "Fail"));
    Send(page);
    Run(30);
    EXPECT_EQ(ui->FindOverlay<WorkShopDogResultPopup>(), nullptr);
    EXPECT_EQ(data->UserInfo->UserEquipmentList.front().Socket, 1);
    EXPECT_EQ(Materials(page), std::vector<std::int64_t>{10});
    // A refusal must give back the request lock as well, or later requests would stay held.
    EXPECT_EQ(util::PendingLockPacketRequests(), 0);
}

class WorkshopSocketNoChanceRowTest : public WorkshopSocketIncreaseTest {
protected:
    // The base class is asked first because it yields the folder that the table is read from. The
    // row with Id 0 is dropped and the others are written back, so higher grades keep their
    // chances.
    std::filesystem::path TableFolder() override {
        const std::filesystem::path folder = WorkshopSocketIncreaseTest::TableFolder();
        ordered_json rows = ordered_json::parse(testsupport::ReadFile(folder / "SocketPercentSetting.json"));
        ordered_json kept = ordered_json::array();
        for (const ordered_json& row : rows) {
            if (row["Id"] != 0) {
                kept.push_back(row);
            }
        }
        doctored.Write("SocketPercentSetting.json", kept.dump());
        return folder;
    }
};

TEST_F(WorkshopSocketNoChanceRowTest, AGradeWithoutChancesShowsNoneAndIsLogged) {
    Own(1, "EQ_W_0");
    Own(10, "EQ_A_0");
    WorkShopRoot* page = OpenOn(Left::SocketIncrease, 1);
    ASSERT_NE(page, nullptr);
    // The warning is expected as soon as the page opens, before a material is tapped. The 0 in it
    // is the Id of the dropped row.
    EXPECT_TRUE(log.HasWarning("데이터 없음: 0"));
    TapIcon(page, 10);
    // Without a row the label is blank rather than "0%", which would claim a chance the tables do
    // not give.
    EXPECT_EQ(TextOf(Tab(page)->_percent), "");
    EXPECT_TRUE(Shown(Tab(page)->_currencyBtn->Owner())) << "the server still decides";
}

} // namespace
