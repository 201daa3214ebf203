// The workshop's recycle tab on the design tables (group 1 gives 50 gold per row position plus 50; GEM_1 breaks
// into 200 gold; a unit costs 100 gold): the merged preview, the priced units, the request's lists, and the reply
// through the reward popup.

#include "game/equipment/WorkShopTabsTestWorld.h"

#include "game/lobby/home/CommonRewardPopup.h"
#include "ui/InfiniteScroll.h"

#include "support/ParamName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace workshoptest;

// Chooses pieces and gems on the recycle tab and compares three results of that choice: the merged
// reward rows, the number of priced units and the lists sent to the server. The choice goes
// through the information panel, and the helpers turn the preview and the request's stacks into
// plain lists that can be compared whole, order included. Replies are scripted before the button
// is pressed, and the page is read again after settling to see whether the choice was used up.
class WorkshopRecycleTest : public WorkShopTabsTest {
protected:
    static WorkshopRecycle* Tab(WorkShopRoot* page) { return page->_equipmentRecycle; }
    // Piece or gem `seq` chosen through the panel; a valuable piece's confirmation answered OK.
    void Choose(WorkShopRoot* page, std::int64_t seq) {
        PickTarget(page, seq);
        // The box opens for some choices only, so finding none is normal and the choice then
        // stands without an answer.
        if (MessageBoxConfirm* confirm = ui->FindPopup<MessageBoxConfirm>()) {
            confirm->Click_OK();
            Run(1);
        }
    }
    static std::vector<std::pair<std::string, std::int64_t>> Preview(WorkShopRoot* page) {
        std::vector<std::pair<std::string, std::int64_t>> rows;
        for (const Qorvel::ItemForm& item : Tab(page)->Items()) {
            rows.emplace_back(item.itemId, item.itemValue);
        }
        return rows;
    }
    // Keeps the order of the stacks as sent, so a comparison also fails when the right numbers
    // come in the wrong order.
    static std::vector<std::int64_t> Seqs(const ordered_json& stacks) {
        std::vector<std::int64_t> seqs;
        for (const ordered_json& stack : stacks) {
            seqs.push_back(stack["SeqId"].get<std::int64_t>());
        }
        return seqs;
    }
};

struct LevelCase {
    const char* name;
    int exp;
    std::int64_t gold;
};

class WorkshopRecycleLevelTest : public WorkshopRecycleTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(WorkshopRecycleLevelTest, APiecePreviewsTheRowAtThePositionOfItsLevel) {
    Qorvel::UserEquipment& piece = Own(1, "EQ_W_0", GetParam().exp);
    // The level is worked out from the experience and used only in the failure message; the
    // expected gold comes from the case.
    const int level = piece.GetReinforceLevel();
    WorkShopRoot* page = OpenWorkshop(Left::Recycle);
    ASSERT_NE(page, nullptr);
    Choose(page, 1);
    EXPECT_EQ(Preview(page), (std::vector<std::pair<std::string, std::int64_t>>{{"0", GetParam().gold}}))
        << "level " << level;
    EXPECT_EQ(Tab(page)->_recycleItemCount, 1);
    EXPECT_EQ(Tab(page)->Price().itemValue, 100);
    EXPECT_TRUE(Shown(Tab(page)->_currencyBtn->Owner()));
}

// The level is the row's position counted from 0. Level 1 gives 50 * 1 + 50 = 100 gold, and 30
// experience makes level 3, which gives 50 * 3 + 50 = 200.
INSTANTIATE_TEST_SUITE_P(Levels, WorkshopRecycleLevelTest,
                         ::testing::Values(LevelCase{"Level1TakesTheSecondRow", 0, 100},
                                           LevelCase{"Level3TakesTheFourthRow", 30, 200}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(WorkshopRecycleTest, EqualIdsMergeIntoOneRowWithTheSum) {
    Own(1, "EQ_W_0");
    OwnGem(101, "GEM_1");
    WorkShopRoot* page = OpenWorkshop(Left::Recycle);
    ASSERT_NE(page, nullptr);
    Choose(page, 1);
    Choose(page, 101);
    // The piece gives 100 and the gem 200, both under id "0", so they become one row of 300.
    EXPECT_EQ(Preview(page), (std::vector<std::pair<std::string, std::int64_t>>{{"0", 300}}));
    EXPECT_EQ(Tab(page)->_scroll->Owner()->GetComponentsInChildren<WorkshopRecycleMaterial>().size(), 1u);
    // The units count what is broken down, not the reward rows: two things were chosen although
    // one row is shown.
    EXPECT_EQ(Tab(page)->_recycleItemCount, 2);
}

TEST_F(WorkshopRecycleTest, APieceWithTwoGemsCountsThreeUnitsAndItsGemsLeadTheItems) {
    Own(1, "EQ_W_2", 0, 2);
    OwnGem(105, "GEM_1", 1);
    OwnGem(106, "GEM_1", 1);
    OwnGem(101, "GEM_1");
    WorkShopRoot* page = OpenWorkshop(Left::Recycle);
    ASSERT_NE(page, nullptr);
    // The free gem is chosen before the piece on purpose. The request must still list the mounted
    // gems 105 and 106 ahead of 101, so the order of choosing doesn't decide the order sent.
    Choose(page, 101);
    Choose(page, 1);
    EXPECT_EQ(Tab(page)->_recycleItemCount, 4) << "the piece, its two gems and the chosen gem";
    // One piece, its two gems and the free gem make four units at 100 gold each.
    EXPECT_EQ(Tab(page)->Price().itemValue, 400);
    server.Answer("equipment/recycle",
                  FakeGameServer::Held(FakeGameServer::Envelope("Qorvel.LocalResponse.EquipmentRecycle",
                                                                {{"RewardItemResult", ordered_json::object()}})));
    Tap(Tab(page)->_currencyBtn->Owner());
    ConfirmPriceBox("작업실_분해_확인");
    ASSERT_TRUE(Pump([this] { return server.Count("equipment/recycle") == 1; }));
    const ordered_json body = server.Requests("equipment/recycle")[0].Json;
    EXPECT_EQ(Seqs(body["MaterialItems"]), (std::vector<std::int64_t>{105, 106, 101}));
    EXPECT_EQ(Seqs(body["MaterialEquipments"]), std::vector<std::int64_t>{1});
    EXPECT_EQ(body["MaterialEquipments"][0]["itemId"], "EQ_W_2");
    EXPECT_GT(util::PendingLockPacketRequests(), 0);
    server.Release();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(util::PendingLockPacketRequests(), 0);
}

TEST_F(WorkshopRecycleTest, WithNothingChosenTheButtonIsHidden) {
    Own(1, "EQ_W_0");
    WorkShopRoot* page = OpenWorkshop(Left::Recycle);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Tab(page)->Price().itemValue, 0);
    EXPECT_FALSE(Shown(Tab(page)->_currencyBtn->Owner()));
    EXPECT_FALSE(Shown(Tab(page)->_disassembleResultObj));
    // The hidden button can't be tapped, so the handler is called directly to show that it opens
    // no price box for an empty choice.
    Tab(page)->OnClickRecycleOnBtn();
    Run(1);
    EXPECT_EQ(ui->FindPopup<MessageBoxCurrency>(), nullptr);
}

struct ReplyCase {
    const char* name;
    const char* resultCode;
    bool applied;
};

class WorkshopRecycleReplyTest : public WorkshopRecycleTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(WorkshopRecycleReplyTest, ASuccessShowsTheRewardsAndStartsOverARefusalKeepsTheChoice) {
    const ReplyCase& c = GetParam();
    Own(1, "EQ_W_0");
    WorkShopRoot* page = OpenWorkshop(Left::Recycle);
    ASSERT_NE(page, nullptr);
    Choose(page, 1);
    // Read before the request, because both outcomes are measured against the gold held at this
    // point.
    const std::int64_t gold = data->UserInfo->Gold;
    server.Answer(
        "equipment/recycle",
        FakeGameServer::Envelope(
            "Qorvel.LocalResponse.EquipmentRecycle",
            {{"RewardItemResult",
              {{"Currency", {{"Gold", gold + 100}}},
               {"RewardList", ordered_json::array({{{"itemType", "골드"}, {"itemId", "0"}, {"itemValue", 100}}})}}}},
            c.resultCode));
    Tap(Tab(page)->_currencyBtn->Owner());
    ConfirmPriceBox("작업실_분해_확인");
    ASSERT_TRUE(Settle());
    Run(10);
    EXPECT_EQ(ui->FindPopup<CommonRewardPopup>() != nullptr, c.applied);
    EXPECT_EQ(page->_materialEquipmentInfo.empty(), c.applied);
    EXPECT_EQ(data->UserInfo->Gold, c.applied ? gold + 100 : gold);
    // A refusal keeps the piece chosen, so the button stays for another try; a success empties the
    // choice and hides it.
    EXPECT_EQ(Shown(Tab(page)->_currencyBtn->Owner()), !c.applied);
}

INSTANTIATE_TEST_SUITE_P(Replies, WorkshopRecycleReplyTest,
                         ::testing::Values(ReplyCase{"Success", "Success", true}, ReplyCase{"Refused", "Fail", false}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

class WorkshopRecycleMissingRowTest : public WorkshopRecycleTest {
protected:
    std::filesystem::path TableFolder() override {
        const std::filesystem::path folder = WorkshopRecycleTest::TableFolder();
        ordered_json rows = ordered_json::parse(testsupport::ReadFile(folder / "EquipmentDisassembleProb_1.json"));
        // Only the row at position 0 is kept. A piece without experience is level 1 and looks for
        // position 1, which is no longer there.
        doctored.Write("EquipmentDisassembleProb_1.json", ordered_json::array({rows[0]}).dump());
        return folder;
    }
};

TEST_F(WorkshopRecycleMissingRowTest, APieceWithoutItsRowIsLeftOutOfThePreviewAndLogged) {
    Own(1, "EQ_W_0");
    OwnGem(101, "GEM_1");
    WorkShopRoot* page = OpenWorkshop(Left::Recycle);
    ASSERT_NE(page, nullptr);
    Choose(page, 1);
    Choose(page, 101);
    EXPECT_TRUE(log.HasWarning("데이터 없음: "));
    // The missing row costs only the piece its share: the gem's 200 gold is still previewed, where
    // both together would give 300.
    EXPECT_EQ(Preview(page), (std::vector<std::pair<std::string, std::int64_t>>{{"0", 200}})) << "the gem's only";
    EXPECT_EQ(Tab(page)->_recycleItemCount, 2) << "the server still decides: both are priced and sent";
}

} // namespace
