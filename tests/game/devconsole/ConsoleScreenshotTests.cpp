// The console window over the lobby home, drawn headless through the SDL backend after "help add" and a line that
// fails. The frame is written to <build>/console.png (docs/screenshots/ holds a copy of it).

#include "game/devconsole/ConsoleTestWorld.h"
#include "game/devconsole/DevConsole.h"
#include "game/devconsole/UIConsoleDisplay.h"
#include "game/lobby/home/LobbyTestWorld.h"

#include "ui/UiWidgetReaders.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/sdl/Backend.h"

#include "sdl/SdlTestSupport.h"
#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace {

class ConsoleScreenshotTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        catalog.SetAssetRoot(QORVEL_SOURCE_DIR "/assets");
        RegisterUiWidgetReaders();
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        window.reset();
        consoletest::ResetConsole();
        lobbytest::LobbyTest::TearDown();
        backend.reset();
    }

    engine::AssetCatalog catalog;
    std::unique_ptr<engine::sdl::Backend> backend;
    std::optional<consoletest::ConsoleWindow> window;
};

TEST_F(ConsoleScreenshotTest, TheLobbyWithTheConsoleAfterHelpAndAFailingLine) {
    SetLevel(4);
    OpenHome(4);
    ASSERT_TRUE(Settle());
    window.emplace();
    window->Show();
    backend->Run(3);
    DC::DevConsole::Instance().ProcessCommand("help add");
    DC::DevConsole::Instance().ProcessCommand("addgold lots");
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1) << "the failing line is logged as an exception";
    window->View()->MoveToBottom();
    backend->Run(30);
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // The error line's colour (#FF5959) is drawn, over the panel's dark backdrop.
    EXPECT_GT(sdltest::CountColor(frame, {0xFF, 0x59, 0x59}), 200);
    auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / "console.png");
    EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
}

} // namespace
