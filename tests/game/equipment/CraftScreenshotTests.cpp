// The crafting page and its result popup drawn headless through the SDL backend. The frames are written to
// <build>/craft.png and <build>/craft-result.png (docs/screenshots/ holds copies of them).

#include "game/equipment/CraftTestWorld.h"

#include "engine/sdl/Backend.h"

#include "sdl/SdlTestSupport.h"
#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Builds a crafting state through injected taps, checks it by its texts and by counting pixels of
// known colours, then writes the frame as a PNG. The fixture puts a 1920 x 1080 backend over the
// engine of the craft world. A test opens the page and taps with the inherited helpers, then lets
// the backend run some frames before LastFrame is read, so that the counted and saved picture
// shows the final state.
class CraftScreenshotTest : public crafttest::CraftTest {
protected:
    void SetUp() override {
        crafttest::CraftTest::SetUp();
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        // The world is torn down while the backend over its engine still exists; the backend is
        // released after it.
        crafttest::CraftTest::TearDown();
        backend.reset();
    }
    void Save(const char* name) {
        auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / name);
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    }

    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(CraftScreenshotTest, TheEventGroupWithItsCountdownAndALimitedRecipeShortOfOneMaterial) {
    // From 22:57:54, the expected 01:02:05 left runs to 23:59:59.
    SetClock("2027-01-31 22:57:54");
    crafttest::SetToken(*data->UserInfo, "TOKEN_EVENT", 2);
    // One already made and 4 still allowed put the recipe's limit at 5.
    data->UserInfo->CraftList = {{"CRAFT_EVENT_1", 1}};
    CraftRoot* page = OpenCraft();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(Choose(page, "CG_EVENT", "CRAFT_EVENT_1"));
    backend->Run(10);
    ASSERT_EQ(GroupRow(page, "CG_EVENT")->_textTime->GetText(), "01:02:05");
    ASSERT_EQ(page->_textCraftRemainCount->GetText(), "남은 횟수 : 4");
    ASSERT_FALSE(page->IsCraft());
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // The chosen group's look (#3E7CB1) and the short material row (#4A2E2E) are drawn.
    EXPECT_GT(sdltest::CountColor(frame, {0x3E, 0x7C, 0xB1}), 300 * 60);
    EXPECT_GT(sdltest::CountColor(frame, {0x4A, 0x2E, 0x2E}), 400 * 60);
    Save("craft.png");
}

TEST_F(CraftScreenshotTest, TheResultPopupWithTheMadeItem) {
    CraftRoot* page = OpenCraft();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(Choose(page, "CG_BASIC", "CRAFT_2"));
    ASSERT_NO_FATAL_FAILURE(TapPlus(page));
    // Against the starting 1000 tokens and 100000 gold, the reply's 960 and 98000 charge 40 tokens
    // and 2000 gold for the two made.
    const nlohmann::ordered_json items =
        nlohmann::ordered_json::array({{{"Seq", 1}, {"ItemType", 9}, {"ItemId", "TOKEN_CRAFT"}, {"Count", 960}}});
    AnswerMakeCraft(
        MakeCraftReply("CRAFT_2", 2, 98000, items, nlohmann::ordered_json::array({Stack("마법보석", "GEM_1", 2)})));
    ASSERT_NO_FATAL_FAILURE(TapCraft(page));
    // Waiting for the working popup to go as well keeps it out of the saved frame.
    ASSERT_TRUE(
        Pump([this] { return ui->FindOverlay<CraftResultPopup>() && !ui->FindOverlay<CraftResultWorkingPopup>(); }));
    ASSERT_TRUE(Settle());
    backend->Run(30);
    ASSERT_EQ(ui->FindOverlay<CraftResultPopup>()->_textCount->GetText(), "x 2");
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // The popup's frame (#2E3440) is drawn over the dimmed page.
    EXPECT_GT(sdltest::CountColor(frame, {0x2E, 0x34, 0x40}), 600 * 400);
    Save("craft-result.png");
}

} // namespace
