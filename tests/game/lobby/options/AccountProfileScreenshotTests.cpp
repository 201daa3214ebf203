// The options, player info and nickname popups drawn headless through the SDL backend over the lobby home. The
// frames are written to <build>/options.png, player-info.png and nickname.png (docs/screenshots/ holds copies).

#include "game/lobby/options/AccountProfileTestWorld.h"

#include "engine/sdl/Backend.h"
#include "engine/ui/widgets/InputField.h"
#include "sdl/SdlTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class AccountProfileScreenshotTest : public accounttest::AccountProfileTest {
protected:
    void SetUp() override {
        accounttest::AccountProfileTest::SetUp();
        for (const char* id : {"1", "21", "6", "13", "10", "9", "12", "14", "15", "11", "16"}) {
            data->UserInfo->TutorialList.push_back({id});
        }
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
        SetLevel(4);
        OpenHome(4);
        ASSERT_TRUE(Settle());
    }
    void TearDown() override {
        accounttest::AccountProfileTest::TearDown();
        backend.reset();
    }
    // Draws a few frames and checks that the popup's frame colour (#2B3A4A) covers a good part of the screen.
    void Shoot(const char* name) {
        backend->Run(40);
        SDL_Surface* frame = backend->LastFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_GT(sdltest::CountColor(frame, {0x2B, 0x3A, 0x4A}), 800 * 300);
        auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / name);
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    }

    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(AccountProfileScreenshotTest, Options) {
    OpenOptions();
    Shoot("options.png");
}

TEST_F(AccountProfileScreenshotTest, PlayerInfo) {
    data->UserInfo->Exp += 40;
    LobbyPlayerInfoPopup* popup = ui->PushPopup<LobbyPlayerInfoPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup();
    Shoot("player-info.png");
}

TEST_F(AccountProfileScreenshotTest, Nickname) {
    NickNameSettingPopup* popup = ui->PushPopup<NickNameSettingPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup();
    popup->InputField()->SetText("새이름");
    Shoot("nickname.png");
}

} // namespace
