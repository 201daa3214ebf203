// The lobby home and a feature page's HUD drawn headless through the SDL backend. The frames are written to
// <build>/lobby-home.png and <build>/lobby-feature-hud.png (docs/screenshots/ holds copies of them).

#include "game/lobby/home/LobbyTestWorld.h"

#include "game/characters/CharacterMain.h"

#include "engine/sdl/Backend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include "sdl/SdlTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {


// Adds a drawing backend to the lobby fixture. Frames that are to be inspected or saved must be
// run through `backend`, whose last frame is what Save writes.
class LobbyScreenshotTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        // Marks these tutorials as cleared before any page opens.
        for (const char* id : {"1", "21", "6", "13", "10", "9", "12", "14", "15", "11", "16"}) {
            data->UserInfo->TutorialList.push_back({id});
        }
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        // The base goes first because it still runs frames while settling the network. The backend
        // was made from the base's engine member, so it is released before that member is
        // destroyed.
        lobbytest::LobbyTest::TearDown();
        backend.reset();
    }
    void Save(const char* name) {
        auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / name);
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    }

    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(LobbyScreenshotTest, HomeWithARoomLabelAndTheStaminaCountdown) {
    SetLevel(4);
    data->UserInfo->Stamina = 42;
    Lobby_Root* home = OpenHome(4);
    ASSERT_TRUE(Settle());
    LobbyRoom* inventory = nullptr;
    // The room is looked up by its data id and not by its position in the list, so reordering the
    // rooms in the template does not matter.
    for (LobbyRoom* room : home->Rooms()) {
        if (room->_lobbyDataInfoID == 4) {
            inventory = room;
        }
    }
    ASSERT_NE(inventory, nullptr);
    // Read after Settle has run frames at this level. Pressing and releasing at the same point
    // makes a click on the room, which should bring up its label.
    const engine::Vector2 centre = inventory->Owner()->GetComponent<engine::RectTransform>()->WorldRect().Center();
    events.PointerDown(centre);
    events.PointerUp(centre);
    backend->Run(10);
    ASSERT_TRUE(home->MenuName()->ActiveSelf());
    ASSERT_TRUE(Hud()->TimeObj()->ActiveSelf());
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // Open rooms (#3D5A73) and the floor (#16212B) are drawn.
    EXPECT_GT(sdltest::CountColor(frame, {0x3D, 0x5A, 0x73}), 120 * 90 * 4);
    // 1920 * 200 is 384,000 pixels, or 200 full rows of floor. These are lower bounds, so small
    // layout changes do not break the test, while a blank frame does.
    EXPECT_GT(sdltest::CountColor(frame, {0x16, 0x21, 0x2B}), 1920 * 200);
    Save("lobby-home.png");
}

TEST_F(LobbyScreenshotTest, AFeaturePageWithTheHudsTitleAndBackButton) {
    SetLevel(4);
    OpenHome(4);
    ASSERT_TRUE(Settle());
    ui->Push<CharacterMain>();
    // Goes through the backend instead of Run, so the 40 frames, about two thirds of a second, are
    // also drawn and the last one can be read back.
    backend->Run(40);
    ASSERT_EQ(Hud()->TitleText()->GetText(), "캐릭터");
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // The feature page (#1E2A36) covers the home; no room colour is left.
    EXPECT_GT(sdltest::CountColor(frame, {0x1E, 0x2A, 0x36}), 1920 * 100);
    // A limit of 100 pixels, not zero, tolerates a few stray matches; a single visible room would
    // have far more.
    EXPECT_LT(sdltest::CountColor(frame, {0x3D, 0x5A, 0x73}), 100);
    Save("lobby-feature-hud.png");
}

} // namespace
