// The chapter selection, the chapter start popup, the play-mode popup and the stamina popup drawn headless through
// the SDL backend. The frames are written to <build>/chapter-select.png, chapter-start.png, play-mode.png and
// stamina.png (docs/screenshots/ holds copies of them).

#include "RunStartTestWorld.h"

#include "game/lobby/home/LobbySelectGameModepopup.h"
#include "game/lobby/home/StaminaPopup.h"

#include "engine/sdl/Backend.h"

#include <SDL.h>
#include "sdl/SdlTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class RunStartScreenshotTest : public runstarttest::RunStartTest {
protected:
    void SetUp() override {
        runstarttest::RunStartTest::SetUp();
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
        Veteran();
        ClearTutorials({"21", "6", "13", "10", "9", "12", "14", "15", "11", "16"});
        SetLevel(11);
        race->ProvideSeasonEquipment = true; // handed out already: the home page asks for nothing
        Qorvel::UserAdInfo record;
        record.AdId = "AD_STAMINA";
        record.Count = 1;
        data->RefreshAdList({record});
    }
    void TearDown() override {
        runstarttest::RunStartTest::TearDown();
        backend.reset();
    }
    void Save(const char* name) {
        auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / name);
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    }
    SDL_Surface* Frame() const { return backend->LastFrame(); }

    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(RunStartScreenshotTest, ChapterSelection) {
    SingleMode_Root* page = OpenSelection();
    ASSERT_EQ(page->ChapterList().size(), 3u);
    backend->Run(40);
    ASSERT_NE(Frame(), nullptr);
    // The page (#1E2A36) and the centred card's frame (#2E4057) are drawn.
    EXPECT_GT(sdltest::CountColor(Frame(), {0x1E, 0x2A, 0x36}), 1920 * 100);
    EXPECT_GT(sdltest::CountColor(Frame(), {0x2E, 0x40, 0x57}), 100 * 100);
    Save("chapter-select.png");
}

TEST_F(RunStartScreenshotTest, ChapterStart) {
    SingleMode_Root* page = OpenSelection();
    page->OnClickChapter(101);
    backend->Run(40);
    ASSERT_NE(ui->FindPopup<SingleModeRewardInfoPopup>(), nullptr);
    // The popup's frame (#2B3340) and its start button (#A3BE8C).
    EXPECT_GT(sdltest::CountColor(Frame(), {0x2B, 0x33, 0x40}), 600 * 300);
    EXPECT_GT(sdltest::CountColor(Frame(), {0xA3, 0xBE, 0x8C}), 200 * 60);
    Save("chapter-start.png");
}

TEST_F(RunStartScreenshotTest, PlayMode) {
    OpenHome(11);
    ASSERT_TRUE(Settle());
    LobbySelectGameModepopup* popup = ui->PushPopup<LobbySelectGameModepopup>();
    ASSERT_NE(popup, nullptr);
    popup->StartRoutine(popup->Setup());
    backend->Run(40);
    ASSERT_TRUE(popup->_goSeason->ActiveSelf());
    // The two mode buttons (#3D5A73, #5B4A73).
    EXPECT_GT(sdltest::CountColor(Frame(), {0x5B, 0x4A, 0x73}), 200 * 100);
    Save("play-mode.png");
}

TEST_F(RunStartScreenshotTest, Stamina) {
    OpenHome(11);
    ASSERT_TRUE(Settle());
    data->UserInfo->Stamina = 12;
    data->UserInfo->Cash = 60;
    // The home page's read replaced the watch records.
    Qorvel::UserAdInfo record;
    record.AdId = "AD_STAMINA";
    record.Count = 1;
    data->RefreshAdList({record});
    StaminaPopup* popup = ui->PushPopup<StaminaPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup();
    backend->Run(40);
    // Both offers (#34495E).
    EXPECT_GT(sdltest::CountColor(Frame(), {0x34, 0x49, 0x5E}), 2 * 300 * 200);
    Save("stamina.png");
}

} // namespace
