// Two tutorial overlays drawn headless through the SDL backend: the first tutorial over the lobby with the play
// button faded, and the multiplayer guide's countdown step over the mode popup. The frames are written to
// <build>/tutorial-01.png and <build>/tutorial-12.png (docs/screenshots/ holds copies of them).

#include "game/tutorials/TutorialOverlayTestWorld.h"

#include "game/lobby/home/LobbySelectGameModepopup.h"
#include "game/lobby/home/Lobby_Root.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"

#include "engine/sdl/Backend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "sdl/SdlTestSupport.h"
#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class TutorialScreenshotTest : public tutorialoverlaytest::TutorialOverlayTest {
protected:
    void SetUp() override {
        tutorialoverlaytest::TutorialOverlayTest::SetUp();
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        tutorialoverlaytest::TutorialOverlayTest::TearDown();
        backend.reset();
    }
    void Save(const char* name) {
        auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / name);
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    }
    // The frame's pixel at the centre of the node at `path` under `view`, shifted by (dx, dy) screen pixels.
    sdltest::Rgba PixelOf(const UIViewController* view, const std::string& path, int dx = 0) {
        engine::SceneObject* node = view->Owner()->Find(path);
        EXPECT_NE(node, nullptr) << path;
        if (!node) {
            return {};
        }
        const engine::Vector2 centre = node->GetComponent<engine::RectTransform>()->WorldRect().Center();
        // World rects grow upwards; the frame's rows grow downwards.
        return sdltest::PixelAt(backend->LastFrame(), static_cast<int>(centre.x) + dx,
                                1080 - static_cast<int>(centre.y));
    }

    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(TutorialScreenshotTest, TheFirstTutorialOverTheLobbyWithThePlayButtonFaded) {
    Lobby_Root* home = OpenHome(1);
    ASSERT_TRUE(Settle());
    backend->Run(2);
    ASSERT_NE(backend->LastFrame(), nullptr);
    ASSERT_FALSE(
        sdltest::Near(PixelOf(home, "Bottom_Right/Bottom_Play"), PixelOf(home, "Bottom_Right/Bottom_Play", -160)))
        << "without the tutorial the button stands out from the floor beside it";
    Tutorial_01* view = ui->PushTutorial<Tutorial_01>();
    ASSERT_NE(view, nullptr);
    view->Setup();
    backend->Run(20);
    ASSERT_EQ(ShownStep(*view), 0);
    // Faded, the play button leaves the floor under the dim as beside it.
    EXPECT_TRUE(
        sdltest::Near(PixelOf(home, "Bottom_Right/Bottom_Play"), PixelOf(home, "Bottom_Right/Bottom_Play", -160)));
    Save("tutorial-01.png");
}

TEST_F(TutorialScreenshotTest, TheGuidesCountdownStepOverTheModePopup) {
    // From the multiplayer unlock level the popup shows its multiplay side.
    SetLevel(11);
    OpenHome(11);
    ASSERT_TRUE(Settle());
    Tutorial_12_Multi_Guide* view = ui->PushTutorial<Tutorial_12_Multi_Guide>();
    ASSERT_NE(view, nullptr);
    view->Setup();
    backend->Run(5);
    view->OnClick_NextStep(0);
    backend->Run(70);
    LobbySelectGameModepopup* modes = ui->FindPopup<LobbySelectGameModepopup>();
    ASSERT_NE(modes, nullptr);
    ASSERT_EQ(ShownStep(*view), 1);
    ASSERT_TRUE(view->CountdownRunning());
    const std::string prefix = StringHelper::GetStringFormat("아웃게임_모드선택_시즌종료시간안내", 1);
    ASSERT_EQ(view->_textRemainTime->GetText().rfind(prefix, 0), 0u) << view->_textRemainTime->GetText();
    ASSERT_NE(backend->LastFrame(), nullptr);
    // Step 1 has no dim of its own: both sides of the popup show through, beside their title images.
    EXPECT_FALSE(sdltest::Near(PixelOf(modes, "main_pivot/Button_MultiMode", -240),
                               PixelOf(modes, "main_pivot/Single", 240), 4));
    Save("tutorial-12.png");
}

} // namespace
