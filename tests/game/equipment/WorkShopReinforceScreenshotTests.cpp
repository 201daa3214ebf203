// The workshop's reinforce tab drawn headless through the SDL backend: a target with three materials and the
// preview two levels up, settled. The frame is written to <build>/workshop-reinforce.png (docs/screenshots/ holds a
// copy of it).

#include "game/equipment/WorkShopRootTestWorld.h"

#include "engine/sdl/Backend.h"

#include "sdl/SdlTestSupport.h"
#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class WorkShopReinforceScreenshotTest : public workshoptest::WorkShopTest {
protected:
    void SetUp() override {
        workshoptest::WorkShopTest::SetUp();
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        workshoptest::WorkShopTest::TearDown();
        backend.reset();
    }

    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(WorkShopReinforceScreenshotTest, ATargetWithThreeMaterialsTwoLevelsUp) {
    Own(1, "EQ_W_2", 0, 1);
    data->UserInfo->Gold = 5000;
    Own(10, "EQ_W_0", 100);
    Own(11, "EQ_A_0", 100);
    Own(12, "EQ_B_1", 30);
    Own(13, "EQ_C_1", 30);
    Own(14, "EQ_S_1");
    OwnItem(20, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_1", 1);
    OpenHome(15);
    ASSERT_TRUE(Settle());
    WorkShopRoot* page = OpenWorkshop();
    ASSERT_NE(page, nullptr);
    PickTarget(page, 1);
    for (std::int64_t seq : {10, 11, 12}) {
        TapIcon(page, seq);
    }
    backend->Run(40);
    WorkShopReinforce* tab = page->_reinforce;
    ASSERT_EQ(page->_materialEquipmentInfo.size(), 3u);
    // 25 + 25 + 15 exp on EquipmentSetting_2 (level 3 from 60, level 4 from 120): level 3 with 5 of 60.
    EXPECT_EQ(TextOf(tab->_beforeLv), "Lv.1");
    ASSERT_EQ(TextOf(tab->_afterLv), "Lv.3");
    EXPECT_EQ(TextOf(tab->_sliderText), "5/60");
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // The middle panel (#26333F) shows beside the grid.
    EXPECT_GT(sdltest::CountColor(frame, {0x26, 0x33, 0x3F}), 100 * 100);
    auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / "workshop-reinforce.png");
    EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
}

} // namespace
