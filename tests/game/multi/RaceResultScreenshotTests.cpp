// The race result and the rift step-up drawn headless through the SDL backend. The frames are written to
// <build>/race-result.png and <build>/race-stepup.png (docs/screenshots/ holds copies of them).

#include "game/lobby/home/LobbyTestWorld.h"

#include "game/multi/MultiModeResult.h"
#include "game/multi/MultiModeRoomEscapeStepUpResultPopup.h"
#include "game/multi/MultiStar.h"
#include "state/platform/Auth.h"

#include "engine/sdl/Backend.h"

#include "sdl/SdlTestSupport.h"
#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Shows the two screens that follow a race on a headless drawing backend and checks them by medal
// and star colours as well as by their state. Each test puts its values into the shared race
// manager, opens a popup and runs frames up to the moment it wants to picture. TearDown takes back
// the change flag and the signed-in account, which would otherwise reach later tests.
class RaceResultScreenshotTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        RegisterMultiResultViews();
        PreloadFile(std::string(MultiModeResult::ResourceKey.key));
        PreloadFile(std::string(MultiModeRoomEscapeStepUpResultPopup::ResourceKey.key));
        auto account = std::make_shared<Qorvel::AccountInfo>();
        // The first test gives one score line this same id, which makes it the player's own line.
        account->Id = 1001;
        Platform::Auth::Instance()->AuthUser = account;
        backend = sdltest::MakeBackend(eng, 1920, 1080, QORVEL_SOURCE_DIR "/assets");
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        race->SetIsChangePoint(false);
        if (Platform::Auth* auth = Platform::Auth::Instance()) {
            auth->AuthUser = nullptr;
        }
        lobbytest::LobbyTest::TearDown();
        backend.reset();
    }

    static Qorvel::MultiplayScore Line(std::int64_t id, int rank, const char* name, int score) {
        Qorvel::MultiplayScore line;
        line.UserId = id;
        line.Rank = rank;
        line.Nickname = name;
        line.Score = score;
        return line;
    }

    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(RaceResultScreenshotTest, FourLinesWithTheOwnFirstAtRankFourAndMedalsOnTheTopThree) {
    MultiModeResult* popup = ui->PushPopup<MultiModeResult>();
    ASSERT_NE(popup, nullptr);
    Qorvel::LocalResponse::MultiplayResult result;
    result.SlotIndex = 0;
    // The ranks arrive as 1, 3, 4, 2 with the own line third, so neither the order of input nor
    // the order of rank would put it first.
    result.Scores = {Line(2001, 1, "Ari", 900), Line(2003, 3, "Chan", 700), Line(1001, 4, "", 500),
                     Line(2002, 2, "Bora", 800)};
    race->beforeGrade = 2;
    popup->Setup(result);
    backend->Run(30);
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // The gold, silver and bronze medals are drawn.
    EXPECT_GT(sdltest::CountColor(frame, {0xFF, 0xD5, 0x4F}), 400);
    // Each medal colour needs more than 400 pixels, the area of a 20 by 20 square.
    EXPECT_GT(sdltest::CountColor(frame, {0xCF, 0xD8, 0xDC}), 400);
    EXPECT_GT(sdltest::CountColor(frame, {0xD7, 0xA8, 0x6E}), 400);
    EXPECT_EQ(popup->Lines().front().UserId, 1001);
    sdltest::SaveFrame(*backend, "race-result.png");
}

TEST_F(RaceResultScreenshotTest, TheStepUpFromGradeTwoWithThreeLitStars) {
    race->MultiplaySeasonId = 1;
    race->MultiplayRiftGrade = 2;
    race->MultiplayRiftPoint = 1;
    // This call has to stand between the two sets of values: the grade and point held now become
    // the state before the race, and those assigned next the state after it.
    race->SetIsChangePoint(true);
    race->MultiplayRiftGrade = 3;
    race->MultiplayRiftPoint = 1;
    auto* popup = ui->PushPopup<MultiModeRoomEscapeStepUpResultPopup>();
    ASSERT_NE(popup, nullptr);
    popup->StartRoutine(popup->Setup([] {}));
    // Grade 2 needs four points: run until its row shows three lit stars.
    auto litInRow = [&] {
        const auto* group = popup->StarGroupOf(4);
        int lit = 0;
        for (const MultiStar* star : group->_star) {
            lit += star->_active->ActiveSelf() ? 1 : 0;
        }
        return group->_starParent->ActiveSelf() ? lit : -1;
    };
    int frames = 0;
    // The row opens with one star lit and gains one at a time, so a check after every frame
    // catches the moment with three. The cap of 300 frames ends the loop if that moment never
    // comes, and the assertion below then fails.
    while (litInRow() != 3 && frames++ < 300) {
        backend->Run(1);
    }
    ASSERT_EQ(litInRow(), 3);
    // One more frame gives the third star's lit state a draw before the picture is taken.
    backend->Run(1);
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // 2,700 pixels, or 30 by 30 for each of the three stars.
    EXPECT_GT(sdltest::CountColor(frame, {0xFF, 0xD5, 0x4F}), 3 * 30 * 30) << "three lit stars";
    EXPECT_FALSE(popup->_goOkBtn->ActiveSelf()) << "mid-animation";
    sdltest::SaveFrame(*backend, "race-stepup.png");
}

} // namespace
