// The workshop's gem and recycle tabs and a transcendence result drawn headless through the SDL backend. The
// frames are written to <build>/workshop-gems.png, workshop-recycle.png and workshop-result.png (docs/screenshots/
// holds copies of them).

#include "game/equipment/WorkShopTabsTestWorld.h"

#include "game/items/GemRows.h"

#include "engine/sdl/Backend.h"

#include "sdl/SdlTestSupport.h"
#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using namespace workshoptest;

// Brings a tab or popup into a chosen state through the inherited helpers, runs the SDL backend so
// that the state is drawn, and saves the last frame as a PNG. Each test keeps the same order: own
// the pieces, open the home, settle, open the tab, choose, run the backend, save. The values
// checked along the way tie the picture to the state it is meant to show.
class WorkShopTabsScreenshotTest : public WorkShopTabsTest {
protected:
    void SetUp() override {
        WorkShopTabsTest::SetUp();
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        // The base class tears its world down while the backend still exists; the backend is
        // released only after that.
        WorkShopTabsTest::TearDown();
        backend.reset();
    }
    // The frame saved once it shows enough of `colour` (the middle panel, or the result popup's frame).
    void Save(const char* file, sdltest::Rgba colour = {0x26, 0x33, 0x3F}) {
        SDL_Surface* frame = backend->LastFrame();
        ASSERT_NE(frame, nullptr);
        // More than 10,000 pixels must have the colour, the area of a 100 by 100 square. As this
        // is an EXPECT, a frame that fails the count is still written and can be looked at.
        EXPECT_GT(sdltest::CountColor(frame, colour), 100 * 100);
        auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / file);
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    }

    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(WorkShopTabsScreenshotTest, ATargetWithThreeSocketsTwoGemsAndOneFreeGemChosen) {
    Own(1, "EQ_W_3", 0, 3);
    // Gems 101 and 102 name piece 1 as the piece they are mounted on, while 103 and 104 keep the
    // default 0 and stay free. That is why the sorted list is expected to hold two gems.
    OwnGem(101, "GEM_1", 1);
    OwnGem(102, "GEM_3", 1);
    OwnGem(103, "GEM_2");
    OwnGem(104, "GEM_1");
    OpenHome(15);
    ASSERT_TRUE(Settle());
    WorkShopRoot* page = OpenOn(Left::GemMount, 1);
    ASSERT_NE(page, nullptr);
    WorkShopGemMounting* tab = page->_gemMounting;
    for (GemDetailSlot* row : tab->_content->GetComponentsInChildren<GemDetailSlot>()) {
        // The row is found by the gem's number and not by its position, so the sort order doesn't
        // matter. A row may hold no gem, hence the null check first.
        if (row->_gem && row->_gem->Seq == 103) {
            Tap(row->Owner());
        }
    }
    backend->Run(40);
    EXPECT_EQ(tab->_selectGemId, 103);
    EXPECT_EQ(tab->SortList().size(), 2u);
    Save("workshop-gems.png");
}

TEST_F(WorkShopTabsScreenshotTest, AMergedRecyclePreview) {
    Own(1, "EQ_W_0");
    Own(2, "EQ_A_0", 30);
    OwnGem(101, "GEM_1");
    OpenHome(15);
    ASSERT_TRUE(Settle());
    WorkShopRoot* page = OpenWorkshop(Left::Recycle);
    ASSERT_NE(page, nullptr);
    for (std::int64_t seq : {1, 2, 101}) {
        PickTarget(page, seq);
        // The levelled piece is confirmed first.
        if (MessageBoxConfirm* confirm = ui->FindPopup<MessageBoxConfirm>()) {
            confirm->Click_OK();
            Run(1);
        }
    }
    backend->Run(40);
    ASSERT_EQ(page->_equipmentRecycle->Items().size(), 1u) << "every reward is gold: one merged row";
    // Piece 1 has no experience and gives 100, piece 2 with 30 experience gives 200 and the gem
    // gives 200, so the single row shows 500.
    EXPECT_EQ(page->_equipmentRecycle->Items()[0].itemValue, 100 + 200 + 200);
    Save("workshop-recycle.png");
}

TEST_F(WorkShopTabsScreenshotTest, ATranscendSuccessOnItsCardChangePage) {
    OwnAtStep(1, "EQ_W_5", 1);
    Own(2, "EQ_W_5");
    OpenHome(15);
    ASSERT_TRUE(Settle());
    WorkShopRoot* page = OpenOn(Left::Transcendence, 1);
    ASSERT_NE(page, nullptr);
    TapIcon(page, 2);
    // The reply is scripted before the tap because confirming the price box is what sends the
    // request.
    server.Answer("equipment/transcendence", FakeGameServer::Envelope("Qorvel.LocalResponse.EquipmentTranscendence",
                                                                      {{"ResultEquipment", PieceJson(1, "EQ_W_5", 2)},
                                                                       {"ItemResult", ordered_json::object()}}));
    Tap(page->_transcendence->_btn->Owner());
    ConfirmPriceBox("대장간_초월");
    ASSERT_TRUE(Settle());
    WorkShopResultPopup* result = SkipToResult();
    ASSERT_NE(result, nullptr);
    // The first OK leaves the stat page. Going from step 1 to step 2 changes the card, so the card
    // change page comes next.
    result->OnClickOk();
    backend->Run(40);
    ASSERT_TRUE(Shown(result->_cardChangeContent));
    Save("workshop-result.png", {0x2E, 0x34, 0x40});
}

} // namespace
