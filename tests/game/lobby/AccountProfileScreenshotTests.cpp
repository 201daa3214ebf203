// The options, player info and nickname popups drawn headless through the SDL backend over the lobby home. The
// frames are written to <build>/options.png, player-info.png and nickname.png (docs/screenshots/ holds copies).

#include "AccountProfileTestWorld.h"

#include "engine/sdl/Backend.h"
#include "engine/ui/widgets/InputField.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Counts pixels whose first three bytes each differ from r, g and b by less than 6, so 0x2B (43)
// accepts 38 to 48. It expects four bytes per pixel in red, green, blue order and ignores the
// fourth; another surface format would give a meaningless count.
int CountColor(SDL_Surface* frame, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    int count = 0;
    for (int y = 0; y < frame->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond w * 4.
        const auto* row = static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch;
        for (int x = 0; x < frame->w; ++x) {
            const std::uint8_t* p = row + x * 4;
            if (std::abs(p[0] - r) < 6 && std::abs(p[1] - g) < 6 && std::abs(p[2] - b) < 6) {
                ++count;
            }
        }
    }
    return count;
}

// Adds a headless 1920 by 1080 backend to the account tests. A test opens its popup over the home
// page and then calls Shoot, which draws, checks and saves the frame.
class AccountProfileScreenshotTest : public accounttest::AccountProfileTest {
protected:
    void SetUp() override {
        accounttest::AccountProfileTest::SetUp();
        // These ids are on the user's record before OpenHome builds the page below.
        for (const char* id : {"1", "21", "6", "13", "10", "9", "12", "14", "15", "11", "16"}) {
            data->UserInfo->TutorialList.push_back({id});
        }
        engine::sdl::BackendOptions options;
        options.Headless = true;
        options.Window.Width = 1920;
        options.Window.Height = 1080;
        options.AssetsRoot = std::filesystem::path(QORVEL_SOURCE_DIR) / "assets";
        auto created = engine::sdl::Backend::Create(eng, options);
        // Checked before Value() is taken, since a failed result holds only the error.
        ASSERT_TRUE(created.Ok()) << created.ErrorText();
        backend = std::move(created).Value();
        // Set before any frame is run, because Shoot reads the last frame back after Run returns.
        backend->SetKeepFrames(true);
        SetLevel(4);
        OpenHome(4);
        ASSERT_TRUE(Settle());
    }
    void TearDown() override {
        accounttest::AccountProfileTest::TearDown();
        // Released only after the base has torn down, so the backend outlives that work. The reset
        // does nothing if SetUp stopped before creating one.
        backend.reset();
    }
    // Draws a few frames and checks that the popup's frame colour (#2B3A4A) covers a good part of the screen.
    void Shoot(const char* name) {
        backend->Run(40);
        SDL_Surface* frame = backend->LastFrame();
        // A fatal failure leaves only Shoot, not the calling test, so Shoot is kept as the last
        // step of each test.
        ASSERT_NE(frame, nullptr);
        // 800 * 300 is 240,000 of the frame's 2,073,600 pixels, roughly 12 percent. A popup that
        // failed to draw would leave too few pixels of this colour.
        EXPECT_GT(CountColor(frame, 0x2B, 0x3A, 0x4A), 800 * 300);
        auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / name);
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
        log.Clear();
    }

    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(AccountProfileScreenshotTest, Options) {
    OpenOptions();
    Shoot("options.png");
}

TEST_F(AccountProfileScreenshotTest, PlayerInfo) {
    // Raised before the popup is pushed, so the new exp is on record when Setup runs.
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
    // Typed after Setup, so nothing Setup writes to the field can replace it in the picture.
    popup->InputField()->SetText("새이름");
    Shoot("nickname.png");
}

} // namespace
