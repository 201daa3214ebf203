// The missions popup (daily tab, a claimable row, the gift boxes with a claimable one) and the battle pass popup
// drawn headless through the SDL backend. The frames are written to <build>/missions.png and
// <build>/battle-pass.png (docs/screenshots/ holds copies of them).

#include "game/lobby/missions/BattlePassPopup.h"
#include "game/lobby/missions/MissionMain.h"
#include "game/lobby/missions/MissionPassTestWorld.h"

#include "app/UIManager.h"

#include "engine/sdl/Backend.h"

#include <SDL.h>
#include "sdl/SdlTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {


// Renders two popups offscreen at 1920x1080 and judges each picture by how many pixels of a known
// colour it holds. Each test first writes the player's state straight into the shared client data,
// then pushes and sets up its popup, runs 20 frames on the backend and counts colours in the last
// one. The backend is built on the engine that the base fixture sets up, so it is created after
// the base SetUp and released before the base TearDown.
class MissionPassScreenshot : public missiontest::MissionPassTest {
protected:
    void SetUp() override {
        missiontest::MissionPassTest::SetUp();
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        // The base TearDown runs before members are destroyed, so without this reset the backend
        // would outlive the world it draws.
        backend.reset();
        missiontest::MissionPassTest::TearDown();
    }
    // Needs at least one drawn frame, so call it after Run. A failed write is reported with its
    // error text but does not stop the test.
    void Save(const char* name) {
        auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / name);
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    }
    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(MissionPassScreenshot, MissionsDailyTabWithAClaimableRowAndBoxes) {
    SetState(Qorvel::MissionCategoryType::Daily, "일일_플레이", Qorvel::MissionStateType::Completeable, 3);
    SetState(Qorvel::MissionCategoryType::Daily, "일일_스테이지클리어", Qorvel::MissionStateType::InProgress, 2);
    SetState(Qorvel::MissionCategoryType::Daily, "일일_활약_1", Qorvel::MissionStateType::Completed, 20);
    SetState(Qorvel::MissionCategoryType::Daily, "일일_활약_2", Qorvel::MissionStateType::Completeable, 40);
    // With the two missions above, the five boxes cover all three states: one completed, one
    // claimable and these three still in progress at 45.
    for (const char* id : {"일일_활약_3", "일일_활약_4", "일일_활약_5"}) {
        SetState(Qorvel::MissionCategoryType::Daily, id, Qorvel::MissionStateType::InProgress, 45);
    }
    auto* popup = ui->PushPopup<MissionMain>();
    ASSERT_NE(popup, nullptr);
    popup->Setup(false);
    backend->Run(20);
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // A lower bound of 4000 pixels, the area of one 100 by 40 button, so the check does not depend
    // on where the row lies.
    EXPECT_GT(sdltest::CountColor(frame, {0x3F, 0xA3, 0x5B}), 100 * 40);    // the claim button
    // 3 * 40 * 40 is 4800 pixels, a 40 by 40 patch for each of the three boxes left in progress.
    EXPECT_GT(sdltest::CountColor(frame, {0xC9, 0x85, 0x3A}), 3 * 40 * 40); // closed boxes
    Save("missions.png");
}

TEST_F(MissionPassScreenshot, BattlePassAtLevelFour) {
    Qorvel::UserBattlePass pass;
    pass.BattlePassId = 3;
    pass.Level = 4;
    pass.Exp = 120;
    pass.IsPaid = true;
    // The free and paid lists differ on purpose: 2 is rewarded on the free side only, so the two
    // sides are not in the same state.
    pass.FreeRewardedList = {1, 2};
    pass.PaidRewardedList = {1};
    data->UserInfo->BattlePass = pass;
    auto* popup = ui->PushPopup<BattlePassPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup();
    backend->Run(20);
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // 180000 pixels, about 9% of the 1920x1080 frame, so a popup that opens without its rows fails
    // here.
    EXPECT_GT(sdltest::CountColor(frame, {0x1A, 0x1F, 0x29}), 4 * 150 * 300); // level rows
    Save("battle-pass.png");
}

} // namespace
