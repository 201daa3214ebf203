// The character page and the level-up result drawn headless through the SDL backend. The frames are written to
// <build>/character-page.png and <build>/level-up-result.png (docs/screenshots/ holds copies of them).

#include "CharacterTestWorld.h"

#include "game/characters/CharacterLevelUpResult.h"
#include "game/characters/CharacterStat.h"
#include "game/characters/CharacterThumbnail.h"

#include "engine/sdl/Backend.h"
#include "engine/ui/Text.h"

#include "sdl/SdlTestSupport.h"
#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Adds a drawing backend to the character fixture. It is created after the base SetUp, because it
// is built on the engine, and released after the base TearDown, so it is still there while the
// base takes the world down.
class CharacterScreenshotTest : public charactertest::CharacterTest {
protected:
    void SetUp() override {
        charactertest::CharacterTest::SetUp();
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        charactertest::CharacterTest::TearDown();
        backend.reset();
    }
    // A failed write fails the test with the error text but does not stop it.
    void Save(const char* name) {
        auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / name);
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    }

    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(CharacterScreenshotTest, AnUnownedSkinWithItsPreviewAndThePanelOpen) {
    data->UserInfo->Cash = 1000;
    CharacterMain* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Frames go through the backend here instead of the fixture's Run, since the test needs a
    // drawn frame to read back.
    backend->Run(5);
    Tap(page, "Skin/Right");
    // Opens the panel for the first skin slot while the unowned skin stays browsed, so the preview
    // and the panel share one picture.
    Tap(page->_skinThumbnailContent->Child(0));
    backend->Run(20);
    ASSERT_TRUE(page->_goSkinInfo->ActiveSelf());
    EXPECT_NE(page->_statInfo[0]->_value->GetText().find("#15ff00"), std::string::npos);
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // The page's background (#1E2A36) and the open panel (#101820) are drawn.
    EXPECT_GT(sdltest::CountColor(frame, {0x1E, 0x2A, 0x36}), 200 * 200);
    EXPECT_GT(sdltest::CountColor(frame, {0x10, 0x18, 0x20}), 100 * 100);
    Save("character-page.png");
}

TEST_F(CharacterScreenshotTest, TheLevelUpResultMidCount) {
    auto* result = ui->PushOverlay<CharacterLevelUpResult>();
    ASSERT_NE(result, nullptr);
    const auto* rows = data->UserInfo->GetCharacterLevelSetting(2);
    const auto* before = data->UserInfo->GetCharacterLevelSetting(1);
    ASSERT_TRUE(rows && before);
    result->Setup(2, *rows, *before);
    backend->Run(39);
    // HP rises from 50 to 55. The gain (+5) is fixed from the start while the number counts up, so
    // any of 51 to 53 proves that the frame falls mid-count.
    EXPECT_THAT(result->_stats[4]->_value->GetText(), ::testing::AnyOf("51(+5)", "52(+5)", "53(+5)"));
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(sdltest::CountColor(frame, {0x1E, 0x2A, 0x36}), 300 * 300);
    Save("level-up-result.png");
}

} // namespace
