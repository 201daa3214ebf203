// The workshop's transcend tab on the design tables (EQ_W_5: five steps at 100, 80, 60, 40 and 20 %, cards at steps
// 1 and 2): the preview, the material, the request, and the reply through the working and result popups, which
// put the tab back on the resulting piece.

#include "game/equipment/WorkShopTabsTestWorld.h"

#include "app/UtilLocks.h"

#include "support/ParamName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace workshoptest;

// Plays the tab through from target and material to the closed result popup, against a scripted
// server. The helpers build on each other: one owns two pieces of a kind and opens the page with
// both chosen, one scripts the reply, and one presses the button and confirms the price. A reply
// has to be scripted before the request is sent. After that the tests settle, skip the working
// popup and read both the result popup and the page behind it, since the reply changes both.
class WorkShopTranscendenceTest : public WorkShopTabsTest {
protected:
    std::filesystem::path TableFolder() override {
        // The base call must come first because the rows are read from the folder it returns. The
        // changed table keeps its file name, and the same folder is handed back.
        const std::filesystem::path folder = WorkShopTabsTest::TableFolder();
        // One step of one kind that grants neither a stat nor a card.
        ordered_json rows = ordered_json::parse(testsupport::ReadFile(folder / "Equipment.json"));
        for (ordered_json& row : rows) {
            if (row["Id"] == "EQ_A_3") {
                // Emptying this column for EQ_A_3 alone makes its move from step 0 to step 1 the
                // case without card or stat; the other kinds keep their rows.
                row["Transcendence_1"] = "";
            }
        }
        doctored.Write("Equipment.json", rows.dump());
        return folder;
    }

    static WorkShopTranscendence* Tab(WorkShopRoot* page) { return page->_transcendence; }
    void Reply(const char* resultCode, const ordered_json& piece) {
        server.Answer("equipment/transcendence",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.EquipmentTranscendence",
                                               {{"ResultEquipment", piece}, {"ItemResult", ordered_json::object()}},
                                               resultCode));
    }
    void Send(WorkShopRoot* page) {
        Tap(Tab(page)->_btn->Owner());
        // The helper's fatal assert only leaves the helper. With no price box on screen the
        // failure is recorded, but the calling test runs on.
        ConfirmPriceBox("대장간_초월");
    }
    // Piece 1 of `id` at `step` as the target, piece 2 of the same kind as its material.
    WorkShopRoot* OpenWithMaterial(const char* id, int step) {
        OwnAtStep(1, id, step);
        Own(2, id);
        WorkShopRoot* page = OpenOn(Left::Transcendence, 1);
        // With no page the material is not tapped and null is returned, which the caller's own
        // assert then reports.
        if (page) {
            TapIcon(page, 2);
        }
        return page;
    }
};

TEST_F(WorkShopTranscendenceTest, AtTheLastStepButOneShowsTheLastRowsChanceAndStep) {
    WorkShopRoot* page = OpenWithMaterial("EQ_W_5", 4);
    ASSERT_NE(page, nullptr);
    WorkShopTranscendence* tab = Tab(page);
    // A piece at step 4 is judged by the fifth entry of 100, 80, 60, 40 and 20, the chance of
    // reaching step 5.
    EXPECT_EQ(TextOf(tab->_percent), "20%");
    ASSERT_TRUE(tab->_afterEquipment->ShownEquipment());
    EXPECT_EQ(tab->_afterEquipment->ShownEquipment()->TranscendenceValue, 5);
    EXPECT_EQ(tab->_afterEquipment->ShownEquipment()->Seq, -1) << "the after view is a display piece";
    EXPECT_FALSE(Shown(tab->_changeCard)) << "step 5 grants no card";
    EXPECT_TRUE(Shown(tab->_changeStat->Owner()));
    // The expected text goes through the same string table and format as the tab, so only the gain
    // of 60 is fixed here and not the wording.
    EXPECT_EQ(TextOf(tab->_changeStat), StringHelper::GetStringFormat("스탯표기_공격력_증가", 60));
    ASSERT_TRUE(tab->_materialEquipment->ShownEquipment());
    EXPECT_EQ(tab->_materialEquipment->ShownEquipment()->Seq, 2);
    EXPECT_TRUE(Shown(tab->_btn->Owner()));
    EXPECT_TRUE(Pressable(tab->_btn));
}

TEST_F(WorkShopTranscendenceTest, AStepThatGrantsACardShowsTheMark) {
    WorkShopRoot* page = OpenWithMaterial("EQ_W_5", 0);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Shown(Tab(page)->_changeCard));
    // From step 0 the first entry applies, which is 100%. Step 1 is also one of the two steps with
    // a card, so the mark is shown.
    EXPECT_EQ(TextOf(Tab(page)->_percent), "100%");
}

TEST_F(WorkShopTranscendenceTest, AStepWithoutCardOrStatShowsNeither) {
    WorkShopRoot* page = OpenWithMaterial("EQ_A_3", 0);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Shown(Tab(page)->_changeCard));
    EXPECT_FALSE(Shown(Tab(page)->_changeStat->Owner()));
    EXPECT_TRUE(Shown(Tab(page)->_percentObj));
}

TEST_F(WorkShopTranscendenceTest, DroppingTheMaterialShowsTheTargetsPictureAgain) {
    WorkShopRoot* page = OpenWithMaterial("EQ_W_5", 1);
    ASSERT_NE(page, nullptr);
    WorkShopTranscendence* tab = Tab(page);
    ASSERT_EQ(Materials(page), std::vector<std::int64_t>{2});
    Tap(tab->_removeMaterial->Owner());
    // The page's list and the slot's picture are separate things: the list is empty, yet the slot
    // still shows a piece, now the target itself as a sample of what is needed.
    EXPECT_TRUE(page->_materialEquipmentInfo.empty());
    ASSERT_TRUE(tab->_materialEquipment->ShownEquipment());
    EXPECT_EQ(tab->_materialEquipment->ShownEquipment()->Seq, 1) << "the target's picture as the material needed";
    EXPECT_FALSE(Shown(tab->_removeMaterial->Owner()));
    EXPECT_FALSE(Shown(tab->_btn->Owner()));
    ASSERT_TRUE(page->_selectEquipment);

    // The target is removed second, after the material has gone, so this checks the step from a
    // lone target back to the empty tab.
    Tap(tab->_removeBefore->Owner());
    EXPECT_FALSE(page->_selectEquipment);
    EXPECT_FALSE(Shown(tab->_percentObj));
    EXPECT_TRUE(Shown(tab->_empty.front()));
    EXPECT_NE(IconOf(page, 1), nullptr) << "the dropped target is listed again";
}

TEST_F(WorkShopTranscendenceTest, TheRequestCarriesTargetAndMaterialWithTheLockUp) {
    WorkShopRoot* page = OpenWithMaterial("EQ_W_5", 1);
    ASSERT_NE(page, nullptr);
    // A held reply stays back until it is released. This keeps the request in flight long enough
    // to read its body and see the lock count above zero.
    server.Answer("equipment/transcendence",
                  FakeGameServer::Held(FakeGameServer::Envelope(
                      "Qorvel.LocalResponse.EquipmentTranscendence",
                      {{"ResultEquipment", PieceJson(1, "EQ_W_5", 2)}, {"ItemResult", ordered_json::object()}})));
    Send(page);
    ASSERT_TRUE(Pump([this] { return server.Count("equipment/transcendence") == 1; }));
    const ordered_json body = server.Requests("equipment/transcendence")[0].Json;
    EXPECT_EQ(body["TargetEquipmentIndex"], 1);
    EXPECT_EQ(body["MaterialEquipment"], 2);
    EXPECT_GT(util::PendingLockPacketRequests(), 0);
    server.Release();
    ASSERT_TRUE(Settle());
    // The count must be back at zero once the reply is handled, or the lock would outlast the
    // request.
    EXPECT_EQ(util::PendingLockPacketRequests(), 0);
    EXPECT_NE(ui->FindOverlay<WorkShopDogResultPopup>(), nullptr);
}

TEST_F(WorkShopTranscendenceTest, ShortGoldMakesTheButtonToastAndSendNothing) {
    WorkShopRoot* page = OpenWithMaterial("EQ_W_5", 1);
    ASSERT_NE(page, nullptr);
    data->UserInfo->SetGold(10);
    // The gold is lowered after the page was opened, so the centre is set up again to make the tab
    // judge the price against the new amount.
    page->CenterContentsSetup();
    Tap(Tab(page)->_btn->Owner());
    EXPECT_EQ(ui->FindPopup<MessageBoxCurrency>(), nullptr);
    EXPECT_EQ(ToastText(), StringHelper::GetString("토스트_초월재료부족"));
    // Calling the handler directly goes round the button's toast and shows that the handler itself
    // also refuses when the gold is short.
    Tab(page)->OnClickTranscendence();
    Run(2);
    EXPECT_EQ(ui->FindPopup<MessageBoxCurrency>(), nullptr) << "not affordable: the press does nothing";
    EXPECT_EQ(server.Count("equipment/transcendence"), 0);
    DismissToast();
}

TEST_F(WorkShopTranscendenceTest, AReplyWhoseStepDidNotRiseIsShownAsAFailure) {
    WorkShopRoot* page = OpenWithMaterial("EQ_W_5", 2);
    ASSERT_NE(page, nullptr);
    // The result code says success, but the piece comes back at step 2, where it started. The
    // outcome is therefore read from the step and not from the code.
    Reply("Success", PieceJson(1, "EQ_W_5", 2));
    Send(page);
    ASSERT_TRUE(Settle());
    WorkShopResultPopup* result = SkipToResult();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(Shown(result->_fail));
    EXPECT_FALSE(Shown(result->_success));
    EXPECT_EQ(TextOf(result->_title), StringHelper::GetString("대장간_초월실패"));
    // The piece is unchanged, so the gain in the text is 0.
    EXPECT_EQ(TextOf(result->_upgradeInfoText), StringHelper::GetStringFormat("스탯표기_공격력_증가", 0));
    ASSERT_TRUE(page->_selectEquipment) << "the unchanged piece stays the target";
    EXPECT_EQ(page->_selectEquipment->TranscendenceValue, 2);
    EXPECT_TRUE(page->_materialEquipmentInfo.empty());
    result->OnClickOk();
    Run(30);
    EXPECT_EQ(CountResultPopups(), 0);
}

TEST_F(WorkShopTranscendenceTest, ASuccessAtTheLastStepDropsTheTargetAndTheLastOkShowsTheNotice) {
    WorkShopRoot* page = OpenWithMaterial("EQ_W_5", 4);
    ASSERT_NE(page, nullptr);
    Reply("Success", PieceJson(1, "EQ_W_5", 5));
    Send(page);
    ASSERT_TRUE(Settle());
    // This is checked before the working popup is skipped: the player's piece is replaced when the
    // reply arrives, not when the popups close.
    EXPECT_EQ(data->UserInfo->UserEquipmentList.front().TranscendenceValue, 5) << "the player's piece is replaced";
    WorkShopResultPopup* result = SkipToResult();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(Shown(result->_success));
    EXPECT_EQ(TextOf(result->_title), StringHelper::GetString("대장간_초월성공"));
    // The two pieces differ only in their step, 5 against 4, with no experience and no sockets, so
    // the difference in attack is the gain of this step alone.
    const int gain =
        util::SetUserEquipmentInfo(1, "EQ_W_5", 0, 5, 0).Atk - util::SetUserEquipmentInfo(1, "EQ_W_5", 0, 4, 0).Atk;
    EXPECT_EQ(TextOf(result->_upgradeInfoText), StringHelper::GetStringFormat("스탯표기_공격력_증가", gain));
    EXPECT_FALSE(page->_selectEquipment) << "no step left: the target is dropped behind the popup";
    EXPECT_TRUE(page->_materialEquipmentInfo.empty());

    result->OnClickOk();
    // A short run is enough for the notice to open. The result popup must still be counted here,
    // as it closes only after the notice is confirmed.
    Run(2);
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box->textMessage), StringHelper::GetString("OK팝업_최대초월선택해제"));
    EXPECT_EQ(CountResultPopups(), 1) << "the popup waits for the notice";
    box->Click_OK();
    Run(30);
    EXPECT_EQ(CountResultPopups(), 0);
}

// One starting step and the card page expected after the first OK. At most one of the two flags is
// set in the cases below; with neither, the first OK closes the popup.
struct CardCase {
    const char* name;
    int fromStep;
    bool changePage;
    bool addPage;
};

class WorkShopTranscendenceCardTest : public WorkShopTranscendenceTest,
                                      public ::testing::WithParamInterface<CardCase> {};

TEST_P(WorkShopTranscendenceCardTest, OkShowsTheCardPageOnceThenTheNextOkCloses) {
    const CardCase& c = GetParam();
    WorkShopRoot* page = OpenWithMaterial("EQ_W_5", c.fromStep);
    ASSERT_NE(page, nullptr);
    Reply("Success", PieceJson(1, "EQ_W_5", c.fromStep + 1));
    Send(page);
    ASSERT_TRUE(Settle());
    WorkShopResultPopup* result = SkipToResult();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(Shown(result->_statContent));
    result->OnClickOk();
    Run(2);
    EXPECT_FALSE(Shown(result->_statContent));
    EXPECT_EQ(Shown(result->_cardChangeContent), c.changePage);
    EXPECT_EQ(Shown(result->_cardAddContent), c.addPage);
    // The second OK is pressed only when a card page is open. Without one the popup is already
    // closing after the first OK and must not be pressed again.
    if (c.changePage || c.addPage) {
        EXPECT_EQ(CountResultPopups(), 1);
        result->OnClickOk();
        Run(2);
        EXPECT_FALSE(Shown(result->_statContent)) << "a later tap never brings a page back";
    }
    Run(30);
    EXPECT_EQ(CountResultPopups(), 0);
    // The cases end at steps 1, 2 and 3, below the last step, so the raised piece stays the
    // target, unlike a piece that reaches step 5.
    ASSERT_TRUE(page->_selectEquipment);
    EXPECT_EQ(page->_selectEquipment->TranscendenceValue, c.fromStep + 1);
}

// From step 0 the first card is added, from step 1 the card changes, and from step 2 the piece
// reaches step 3, which has no card of its own.
INSTANTIATE_TEST_SUITE_P(Steps, WorkShopTranscendenceCardTest,
                         ::testing::Values(CardCase{"FirstCard", 0, false, true},
                                           CardCase{"CardChange", 1, true, false},
                                           CardCase{"SameCard", 2, false, false}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

} // namespace
