// The chapter start popup: what it shows for a chapter and a player, and the start: the stamina shortage road,
// one start per showing, the tutorial clear only after an accepted start, and a second try after a refusal.

#include "RunStartTestWorld.h"

#include "game/equipment/InventoryPopup.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/home/StaminaPopup.h"
#include "ui/InfiniteScroll.h"

#include "app/views/MessageBoxConfirm.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using runstarttest::FakeGameServer;
using runstarttest::ordered_json;
using runstarttest::RunStartTest;

// Fixture for the popup tests. The standing answers accept a start and refuse the chapter move, so
// a test that needs a refused start adds a one-time answer on top of them, and a later try meets
// the accepting answer again.
class StartPopupTest : public RunStartTest {
protected:
    void SetUp() override {
        RunStartTest::SetUp();
        server.Answer("outgame/singleplay-start", FakeGameServer::Envelope("Qorvel.LocalResponse.SingleplayStart"));
        // The run itself is not part of these tests: its move is refused.
        server.Answer("outgame/move-chapter", FakeGameServer::Envelope("Qorvel.LocalResponse.MoveChapter", {}, "Fail"));
    }
    // Setup comes after the push because the popup learns its chapter there, and the frames let it
    // finish opening before a test reads it. The null check is an EXPECT with an `if`, since an
    // ASSERT cannot be used in a function that returns a value.
    SingleModeRewardInfoPopup* Open(int chapterId) {
        SingleModeRewardInfoPopup* popup = ui->PushPopup<SingleModeRewardInfoPopup>();
        EXPECT_NE(popup, nullptr);
        if (popup) {
            popup->Setup(chapterId);
        }
        Run(30);
        return popup;
    }
    // Gives an empty string both without a box and with a box that has no text field, so an empty
    // result does not tell the two apart.
    std::string BoxText() const {
        MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
        return box && box->textMessage ? box->textMessage->GetText() : std::string();
    }
    // Collects the count texts in view order. The list may hold views that are switched off at the
    // moment; these are skipped, so the result is what a player would see.
    std::vector<std::string> Shown(InfiniteScroll* list) {
        std::vector<std::string> counts;
        for (int i = 0; i < list->ViewCount(); ++i) {
            auto* slot = dynamic_cast<ItemSlot*>(list->View(i));
            if (slot && slot->Owner()->ActiveSelf()) {
                counts.push_back(slot->_count->GetText());
            }
        }
        return counts;
    }
};

// ---- what it shows ---------------------------------------------------------------------------------------------

TEST_F(StartPopupTest, ASingleChapterShowsBothRewardListsItsCostAndItsClear) {
    Veteran();
    ClearChapters({101});
    SingleModeRewardInfoPopup* popup = Open(101);
    ASSERT_EQ(popup->FirstClearRewards().size(), 2u);
    ASSERT_EQ(popup->NormalClearRewards().size(), 1u);
    // A reward shows either one count ("50") or a span written as low ~ high ("100 ~ 200").
    // Comparing the whole vector also catches a slot too many or in the wrong order.
    EXPECT_EQ(Shown(popup->_firstClearScroll), (std::vector<std::string>{"50", "100 ~ 200"}));
    EXPECT_EQ(Shown(popup->_normalClearScroll), (std::vector<std::string>{"50 ~ 100"}));
    EXPECT_TRUE(popup->_normalClearScroll->Owner()->ActiveSelf());
    EXPECT_FALSE(popup->_goRewardTutorialEmpty->ActiveSelf());
    EXPECT_EQ(popup->_textStamina->GetText(), "5");
    EXPECT_EQ(popup->_textChapterDesc->GetText(), Text("챕터_난이도설명_0"));
    EXPECT_TRUE(popup->_clearObj->ActiveSelf());
    EXPECT_FALSE(popup->_goChapterInfo->ActiveSelf()) << "the information panel opens for chapter 1 only";
    EXPECT_TRUE(popup->_goOpenOnBtn->ActiveSelf());
    EXPECT_FALSE(popup->_goOpenOffBtn->ActiveSelf());
    EXPECT_TRUE(popup->_goButtonInven->ActiveSelf());
    EXPECT_TRUE(popup->_goButtonClose->ActiveSelf());
    EXPECT_FALSE(popup->_goTutorialBlack->ActiveSelf());
}

// Veteran() is not called here, which is what makes the player a first-time one. With the
// inventory and close buttons hidden, the start is the way on.
TEST_F(StartPopupTest, ATutorialChapterOfAFirstTimePlayerShowsThePlaceholderAndOnlyTheStart) {
    SingleModeRewardInfoPopup* popup = Open(1000);
    EXPECT_FALSE(popup->_normalClearScroll->Owner()->ActiveSelf());
    EXPECT_TRUE(popup->_goRewardTutorialEmpty->ActiveSelf());
    EXPECT_FALSE(popup->_clearObj->ActiveSelf());
    EXPECT_FALSE(popup->_goButtonInven->ActiveSelf());
    EXPECT_FALSE(popup->_goButtonClose->ActiveSelf());
    EXPECT_EQ(popup->_textStamina->GetText(), "0");
}

TEST_F(StartPopupTest, TheTogglesFlipTheInformationAndTheHelp) {
    Veteran();
    SingleModeRewardInfoPopup* popup = Open(101);
    popup->OnClickOpen();
    EXPECT_TRUE(popup->_goChapterInfo->ActiveSelf());
    EXPECT_FALSE(popup->_goOpenOnBtn->ActiveSelf());
    EXPECT_TRUE(popup->_goOpenOffBtn->ActiveSelf());
    // The second press has to undo the first, so this is a toggle and not a one-way open.
    popup->OnClickOpen();
    EXPECT_FALSE(popup->_goChapterInfo->ActiveSelf());
    // The help's first state is read instead of assumed; the test needs just that a press changes
    // it.
    const bool help = popup->_goHelp->ActiveSelf();
    popup->OnClickHelp();
    EXPECT_NE(popup->_goHelp->ActiveSelf(), help);
    popup->OnClickInventory();
    InventoryPopup* loadout = ui->FindPopup<InventoryPopup>();
    ASSERT_NE(loadout, nullptr);
    // The loadout opened from here belongs to the lobby side, before a run exists.
    EXPECT_FALSE(loadout->IsInGame());
}

// ---- the start -------------------------------------------------------------------------------------------------

TEST_F(StartPopupTest, ShortStaminaTellsThePlayerAndOpensTheOffersOnce) {
    Veteran();
    // One short of the cost: chapter 101 takes 5.
    data->UserInfo->Stamina = 4;
    SingleModeRewardInfoPopup* popup = Open(101);
    // Counted before the press, so the checks below measure what the press adds and not what
    // opening the popup may have read.
    const int reads = server.Count("ad/callback");
    popup->OnClickStart();
    EXPECT_EQ(BoxText(), Text("공용_스태미너부족"));
    // The message box is there right after the press, but the offers have to be waited for, as
    // they come with a request.
    ASSERT_TRUE(Pump([&] { return ui->FindPopup<StaminaPopup>() != nullptr; }));
    EXPECT_EQ(server.Count("ad/callback"), reads + 1);
    StaminaPopup* offers = ui->FindPopup<StaminaPopup>();
    EXPECT_EQ(offers->_saleStaminaText->GetText(), StringHelper::GetStringFormat("아웃게임_스테미너_재화구매획득", 60))
        << "the offers are drawn";
    EXPECT_TRUE(log.HasInfo("adlistCount : 0"));
    EXPECT_TRUE(popup->IsClickStart());
    // The guard stays set while the box is open. If this press got through, a second box would
    // make the count below 2.
    popup->OnClickStart(); // still guarded
    EXPECT_EQ(ui->FindAllPopup<MessageBoxConfirm>().size(), 1u);

    ui->FindPopup<MessageBoxConfirm>()->Click_OK();
    Run(30);
    EXPECT_FALSE(popup->IsClickStart()) << "the box's OK lets the player try again";
    // Stamina is still 4, so this press takes the shortage road again; the open offers are kept
    // instead of being stacked or read anew.
    popup->OnClickStart(); // with the offers open no second read goes out
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("ad/callback"), reads + 1);
    EXPECT_EQ(ui->FindAllPopup<StaminaPopup>().size(), 1u);
    EXPECT_EQ(server.Count("outgame/singleplay-start"), 0);
}

TEST_F(StartPopupTest, ExactlyEnoughStaminaStartsOnceAndTheRunIsAskedFor) {
    Veteran();
    // Equal to the cost of 5, so this is the lowest stamina that may start.
    data->UserInfo->Stamina = 5;
    SingleModeRewardInfoPopup* popup = Open(101);
    popup->OnClickStart();
    // Pressed again with no frame in between: the guard must be set by the first press itself and
    // not by the server's answer.
    popup->OnClickStart();
    ASSERT_TRUE(Pump([&] { return server.Count("outgame/move-chapter") == 1; }));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.Count("outgame/singleplay-start"), 1);
    EXPECT_EQ(server.Requests("outgame/singleplay-start")[0].Json["ChapterID"], 101);
    EXPECT_EQ(server.Count("outgame/tutorial-clear"), 0) << "a returning player clears no tutorial";
    // The move was refused by the fixture's answer, yet the guard stays set: an accepted start
    // uses up this showing whatever follows it.
    EXPECT_TRUE(popup->IsClickStart()) << "one run per showing";
    popup->OnClickStart();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("outgame/singleplay-start"), 1);
}

TEST_F(StartPopupTest, AFirstRunClearsTheFirstTutorialOnlyAfterTheStartWasAccepted) {
    ClearChapters({});
    // Used for the first start; the second falls through to the accepting answer from SetUp.
    server.AnswerOnce("outgame/singleplay-start",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.SingleplayStart", {}, "Fail"));
    SingleModeRewardInfoPopup* popup = Open(1000);
    popup->OnClickStart();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("outgame/singleplay-start"), 1);
    EXPECT_EQ(server.Count("outgame/tutorial-clear"), 0) << "no run began";
    EXPECT_FALSE(popup->IsClickStart()) << "a refused start can be tried again";
    EXPECT_TRUE(log.HasWarning("outgame/singleplay-start refused"));

    popup->OnClickStart();
    ASSERT_TRUE(Pump([&] { return server.Count("outgame/tutorial-clear") == 1; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("outgame/singleplay-start"), 2);
    EXPECT_EQ(server.Requests("outgame/tutorial-clear")[0].Json["TutorialId"], "1");
    const std::vector<std::string> paths = Paths();
    // Searched from the back, so this is the second, accepted start. A search from the front would
    // find the refused one, and the order check would then pass even for start, clear, start.
    const auto start = std::find(paths.rbegin(), paths.rend(), "outgame/singleplay-start");
    const auto clear = std::find(paths.rbegin(), paths.rend(), "outgame/tutorial-clear");
    // Both values are distances from the end, so the smaller one is the later request. With start,
    // start, clear the distances are 0 for the clear and 1 for the start.
    EXPECT_LT(clear - paths.rbegin(), start - paths.rbegin()) << "the clear follows the accepted start";
}

TEST_F(StartPopupTest, AFailedStartCanBeTriedAgain) {
    Veteran();
    // A server failure rather than a refusal: it is logged as an error where the refusal gives a
    // warning, but both release the guard.
    server.AnswerOnce("outgame/singleplay-start", FakeGameServer::Status(500));
    SingleModeRewardInfoPopup* popup = Open(101);
    popup->OnClickStart();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(popup->IsClickStart());
    EXPECT_TRUE(log.HasError("outgame/singleplay-start"));
    popup->OnClickStart();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("outgame/singleplay-start"), 2);
}

} // namespace
