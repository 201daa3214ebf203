// The workshop's gem tab on the design tables (GEM_1 to GEM_3 of grades 1 to 3; mounting costs 300 gold, releasing
// 150): the free list, the choices and the button they prepare, the requests and their replies, and a choice that
// never outlives its target.

#include "game/equipment/WorkShopTabsTestWorld.h"

#include "game/items/GemRows.h"

#include "engine/ui/widgets/Dropdown.h"

#include "support/ParamName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace workshoptest;

// Drives the gem tab with real taps and reads the page's own fields back. FreeList asks the tab
// for its sorted data while GemRows and SocketRows walk the drawn rows, so a test can tell a wrong
// list from a stale drawing. The tap helpers find a row by the gem's Seq, and the tests prepare
// pieces, gems and gold before they open the page.
class WorkShopGemMountingTest : public WorkShopTabsTest {
protected:
    static WorkShopGemMounting* Tab(WorkShopRoot* page) { return page->_gemMounting; }
    static std::vector<std::int64_t> FreeList(WorkShopRoot* page) {
        std::vector<std::int64_t> seqs;
        for (const Qorvel::UserItem& gem : Tab(page)->SortList()) {
            seqs.push_back(gem.Seq);
        }
        return seqs;
    }
    // Rows bound to no gem are left out, so the size of the result is the number of gems drawn.
    // SocketRows has no such filter, because an opened socket without a gem still has its row.
    static std::vector<GemDetailSlot*> GemRows(WorkShopRoot* page) {
        std::vector<GemDetailSlot*> rows;
        for (GemDetailSlot* row : Tab(page)->_content->GetComponentsInChildren<GemDetailSlot>()) {
            if (row->_gem) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    static std::vector<GemMountingSlot*> SocketRows(WorkShopRoot* page) {
        return Tab(page)->_contentMount->GetComponentsInChildren<GemMountingSlot>();
    }
    // Returning right after the tap keeps the loop off row pointers that were gathered before the
    // page reacted. FAIL ends only this helper, so a test goes on after a missing gem and its next
    // check on the choice fails as well.
    void TapFreeGem(WorkShopRoot* page, std::int64_t seq) {
        for (GemDetailSlot* row : GemRows(page)) {
            if (row->_gem->Seq == seq) {
                Tap(row->Owner());
                return;
            }
        }
        FAIL() << "gem " << seq << " is not listed";
    }
    void TapSocket(WorkShopRoot* page, std::int64_t seq) {
        for (GemMountingSlot* row : SocketRows(page)) {
            if (row->_gemSepId == seq) {
                Tap(row->Owner());
                return;
            }
        }
        FAIL() << "gem " << seq << " is in no socket row";
    }
    // Counts marks over both lists together, since a free gem and a mounted gem share the one
    // choice in _selectGemId. The tests expect 1 with a choice and 0 without.
    static int MarkedRows(WorkShopRoot* page) {
        int marked = 0;
        for (GemDetailSlot* row : GemRows(page)) {
            marked += Shown(row->_select) ? 1 : 0;
        }
        for (GemMountingSlot* row : SocketRows(page)) {
            marked += Shown(row->_select) ? 1 : 0;
        }
        return marked;
    }
};

TEST_F(WorkShopGemMountingTest, TheFreeListHoldsUsableFreeGemsOrderedByGrade) {
    // Two opened sockets with one gem mounted: the tab must still draw two socket rows. Of the
    // five gems only 101 and 102 have a count left and no piece holding them.
    Own(1, "EQ_W_2", 0, 2);
    Own(5, "EQ_A_2", 0, 1);
    OwnGem(101, "GEM_1");
    OwnGem(102, "GEM_3");
    OwnGem(103, "GEM_2", 0, 0); // used up
    OwnGem(104, "GEM_2", 5);    // mounted on another piece
    OwnGem(105, "GEM_2", 1);    // mounted on the target
    WorkShopRoot* page = OpenOn(Left::GemMount, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(FreeList(page), (std::vector<std::int64_t>{102, 101})) << "highest grade first";
    EXPECT_EQ(GemRows(page).size(), 2u);
    EXPECT_EQ(SocketRows(page).size(), 2u) << "one row per opened socket";
    Tab(page)->_dropdownGrade->SetValue(1);
    Run(1);
    EXPECT_EQ(FreeList(page), (std::vector<std::int64_t>{101, 102})) << "index 1: lowest grade first";
    EXPECT_FALSE(Shown(Tab(page)->_empty));
}

TEST_F(WorkShopGemMountingTest, WithFullSocketsAFreeGemKeepsTheChoiceAndTheButtonOnlyToasts) {
    // The only socket is already taken by gem 105, so gem 101 has nowhere to go.
    Own(1, "EQ_W_2", 0, 1);
    OwnGem(101, "GEM_1");
    OwnGem(105, "GEM_2", 1);
    WorkShopRoot* page = OpenOn(Left::GemMount, 1);
    ASSERT_NE(page, nullptr);
    TapSocket(page, 105);
    EXPECT_EQ(Tab(page)->_selectGemId, 105);
    EXPECT_EQ(MarkedRows(page), 1);
    TapFreeGem(page, 101);
    EXPECT_EQ(ToastText(), StringHelper::GetString("잼_최대장착"));
    EXPECT_EQ(Tab(page)->_selectGemId, 105) << "the previous choice stays";
    // Dismissed so that the next ToastText can only come from the button press.
    DismissToast();
    Tap(Tab(page)->_currencyBtn->Owner());
    EXPECT_EQ(ui->FindPopup<MessageBoxCurrency>(), nullptr);
    EXPECT_EQ(ToastText(), StringHelper::GetString("토스트_보석장착재료부족"));
    DismissToast();
}

TEST_F(WorkShopGemMountingTest, AMountedGemWithTheReleaseUnaffordableOnlyToasts) {
    Own(1, "EQ_W_2", 0, 1);
    OwnGem(105, "GEM_2", 1);
    // 100 gold is below the release price of 150. Choosing the gem still works; it is the button
    // that refuses, with no price box and no request.
    data->UserInfo->SetGold(100);
    WorkShopRoot* page = OpenOn(Left::GemMount, 1);
    ASSERT_NE(page, nullptr);
    TapSocket(page, 105);
    EXPECT_EQ(Tab(page)->_selectGemId, 105);
    Tap(Tab(page)->_currencyBtn->Owner());
    EXPECT_EQ(ui->FindPopup<MessageBoxCurrency>(), nullptr);
    EXPECT_EQ(ToastText(), StringHelper::GetString("토스트_보석장착재료부족"));
    EXPECT_EQ(server.Count("equipment/setoff-gem"), 0);
    DismissToast();
}

// One direction of the gem exchange. The two replies name the changed piece and gem differently,
// so equipmentKey and gemKey carry the JSON keys along with the request path; boxKey and toastKey
// are string table keys for the price box and the final toast.
struct GemActionCase {
    const char* name;
    bool mount;
    const char* path;
    const char* replyClass;
    const char* equipmentKey;
    const char* gemKey;
    const char* boxKey;
    const char* toastKey;
};

class WorkShopGemActionTest : public WorkShopGemMountingTest, public ::testing::WithParamInterface<GemActionCase> {};

TEST_P(WorkShopGemActionTest, SendsTargetAndGemAndTheReplyRedrawsWithNoChoice) {
    const GemActionCase& c = GetParam();
    Own(1, "EQ_W_2", 0, 2);
    OwnGem(101, "GEM_1");
    OwnGem(105, "GEM_2", 1);
    WorkShopRoot* page = OpenOn(Left::GemMount, 1);
    ASSERT_NE(page, nullptr);
    // Mounting chooses the free gem 101, releasing chooses 105, which already sits on piece 1.
    const std::int64_t chosen = c.mount ? 101 : 105;
    if (c.mount) {
        TapFreeGem(page, chosen);
    } else {
        TapSocket(page, chosen);
    }
    // A copy, so that editing it for the reply leaves the player's own gem as it was. Only the
    // reply may change that one, which is what the checks after it rely on.
    Qorvel::UserItem gem = *std::find_if(data->UserInfo->UserItemList.begin(), data->UserInfo->UserItemList.end(),
                                         [&](const Qorvel::UserItem& item) { return item.Seq == chosen; });
    // The gem as the server would return it: EquipmentIndex is the Seq of the piece holding it,
    // here 1, or 0 once it is free.
    gem.EquipmentIndex = c.mount ? 1 : 0;
    server.Answer(c.path, FakeGameServer::Envelope(c.replyClass, {{c.equipmentKey, PieceJson(1, "EQ_W_2", 0, 2)},
                                                                  {c.gemKey, ItemJson(gem)},
                                                                  {"ItemResult", ordered_json::object()}}));
    ASSERT_EQ(Tab(page)->_selectGemId, chosen);
    Tap(Tab(page)->_currencyBtn->Owner());
    ConfirmPriceBox(c.boxKey);
    ASSERT_TRUE(Settle());
    Run(2);
    const auto requests = server.Requests(c.path);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Json["EquipmentSeqId"], 1);
    EXPECT_EQ(requests[0].Json["GemSeqId"], chosen);
    EXPECT_EQ(ToastText(), StringHelper::GetString(c.toastKey));
    EXPECT_EQ(Tab(page)->_selectGemId, 0);
    EXPECT_EQ(MarkedRows(page), 0);
    // The input lock taken for the request must be down again after the reply.
    EXPECT_EQ(util::PendingLockPacketRequests(), 0);
    const std::vector<std::int64_t> free = FreeList(page);
    if (c.mount) {
        EXPECT_EQ(free, std::vector<std::int64_t>{}) << "the mounted gem leaves the free list";
        std::vector<std::int64_t> inSockets;
        for (GemMountingSlot* row : SocketRows(page)) {
            inSockets.push_back(row->_gemSepId);
        }
        // Gem 101 joins 105 in the second socket. Which socket gets which gem is left open.
        EXPECT_THAT(inSockets, ::testing::UnorderedElementsAre(101, 105));
    } else {
        // Released gem 105 is grade 2, so it is listed ahead of the grade 1 gem 101.
        EXPECT_EQ(free, (std::vector<std::int64_t>{105, 101})) << "the released gem is free again";
    }
    DismissToast();
}

INSTANTIATE_TEST_SUITE_P(
    Actions, WorkShopGemActionTest,
    ::testing::Values(GemActionCase{"Mount", true, "equipment/seton-gem", "Qorvel.LocalResponse.EquipmentSetOnGem",
                                    "SetEquipment", "SetGemItem", "대장간_보석장착", "토스트_잼장착"},
                      GemActionCase{"Release", false, "equipment/setoff-gem", "Qorvel.LocalResponse.EquipmentSetOffGem",
                                    "ReleaseEquipment", "ReleaseGemItem", "대장간_보석해제", "토스트_잼해제"}),
    [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(WorkShopGemMountingTest, AChoiceDoesNotSurviveATargetChange) {
    Own(1, "EQ_W_2", 0, 1);
    Own(2, "EQ_A_2", 0, 1);
    OwnGem(101, "GEM_1");
    WorkShopRoot* page = OpenOn(Left::GemMount, 1);
    ASSERT_NE(page, nullptr);
    TapFreeGem(page, 101);
    ASSERT_EQ(Tab(page)->_selectGemId, 101);
    PickTarget(page, 2);
    ASSERT_TRUE(page->_selectEquipment);
    EXPECT_EQ(page->_selectEquipment->Seq, 2);
    EXPECT_EQ(Tab(page)->_selectGemId, 0);
    EXPECT_EQ(MarkedRows(page), 0);
    // The handler is called directly because Tap fails on a hidden node, and this check must hold
    // whether or not the button is shown.
    Tab(page)->OnClickBtn();
    Run(2);
    EXPECT_EQ(ui->FindPopup<MessageBoxCurrency>(), nullptr) << "nothing is prepared for the new target";
}

TEST_F(WorkShopGemMountingTest, ThePriceBoxSendsNothingOnceTheGemIsGone) {
    Own(1, "EQ_W_2", 0, 1);
    OwnGem(101, "GEM_1");
    WorkShopRoot* page = OpenOn(Left::GemMount, 1);
    ASSERT_NE(page, nullptr);
    TapFreeGem(page, 101);
    Tap(Tab(page)->_currencyBtn->Owner());
    ASSERT_NE(ui->FindPopup<MessageBoxCurrency>(), nullptr);
    // The gem vanishes while the price box is open, so the confirmation cannot rely on the choice
    // made earlier. Settle then gives a request sent by mistake time to reach the server before
    // the count is read.
    data->UserInfo->UserItemList.clear();
    ConfirmPriceBox("대장간_보석장착");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("equipment/seton-gem"), 0);
}

} // namespace
