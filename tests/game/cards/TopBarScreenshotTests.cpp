// The run's top bar drawn headless through the SDL backend: 16/80 hit points with the low icon, six snacks with
// one tooltip open and the clock at 01:02:05. The frame is written to <build>/top-bar.png
// (docs/screenshots/top-bar.png is a copy of it).

#include "game/cards/Hud_Battle.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "data/tables/TableInstanceBuff.h"
#include "game/cards/CardTestWorld.h"
#include "game/cards/InstanceBuffItem_Hud.h"

#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/sdl/Backend.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include "sdl/SdlTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {


TEST(TopBarScreenshot, LowHitPointsSixSnacksAndAnOpenTooltip) {
    cardtest::World world;
    // The settings file lies in the world's folder and has to be open before the timer value is
    // stored further down.
    engine::Settings::OpenCurrent(world._folder.Path() / "settings.db");
    // Created after the world whose engine it uses, and therefore destroyed before it.
    auto backend = sdltest::MakeBackend(world.eng, 1920, 1080);
    ASSERT_NE(backend, nullptr);

    RegisterUIFrameViews();
    RegisterHudBattleViews();
    // Written before Load reads the table. The four rows cover grades 0 to 3, and SN_1, the one
    // opened later, is the only row with a symbol.
    world._folder.Write("InstanceBuff.json", R"j([
      {"Id":"SN_1","BuffType":"버프","Name":"간식_1","Desc":"간식_설명","Value":"5","Grade":1,"Reset":"없음","Symbol":"SYM_A"},
      {"Id":"SN_2","BuffType":"버프","Name":"간식_2","Desc":"간식_설명","Value":"8","Grade":2,"Reset":"배틀종료시-1"},
      {"Id":"SN_3","BuffType":"디버프","Name":"간식_3","Desc":"간식_설명","Value":"3","Grade":0,"Reset":"없음"},
      {"Id":"SN_4","BuffType":"시즌","Name":"간식_4","Desc":"간식_설명","Value":"2","Grade":3,"Reset":"없음"}])j");
    world._tables.Load<TableInstanceBuff>();
    ASSERT_NE(UIRoot::Create(), nullptr);
    const std::vector<std::string> pools = {"Common_Lock_Popup", "WaitingLockPacket", "Hud_Battle",
                                            "Hud_Battle_InstanceBuff_Item", "InstanceBuff_Symbol"};
    // The key serves as both template file name and pool name, so the two must stay equal. The
    // pools are registered before the bar is pushed.
    for (const std::string& key : pools) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        GlobalPoolManager::Get()->RegisterSceneObjectPool(key, loaded.Value(), 1);
    }
    world.strings.Set("인게임_챕터맵_간이스테이지", "{0}층");
    world.strings.Set("간식_1", "따뜻한 수프");
    world.strings.Set("간식_설명", "전투 승리 시 체력을 {0} 회복합니다.");
    world.strings.Set("심볼_A", "회복");
    world.strings.Set("심볼설명_A", "잃은 체력을 되찾습니다.");

    Qorvel::InGameInfo* run = world.Data()->InGameInfo.get();
    run->GameType = Define::GameType::Single;
    run->CurHP = 16;
    run->MaxHP = 80;
    run->IngameBadge = 1250;
    // Four rows fill six slots by repeating SN_2 and SN_3. The two SN_2 entries give the pair of
    // grade-2 frames counted in the picture.
    const char* ids[] = {"SN_1", "SN_2", "SN_3", "SN_4", "SN_2", "SN_3"};
    for (int i = 0; i < 6; ++i) {
        Qorvel::UserInstanceBuffInfo snack;
        snack.index = i + 1;
        snack.InstanceBuffId = ids[i];
        // The first snack gets -1, the others 1 to 5 turns.
        snack.RemainTurnCount = i == 0 ? -1 : i;
        run->UserInstanceBuffList.push_back(snack);
    }
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5, shown as 01:02:05.
    engine::Settings::Current().SetInt(Hud_Battle::SingleTimerKey(), 3725);

    Hud_Battle* bar = UIManager::Instance()->PushHud<Hud_Battle>();
    ASSERT_NE(bar, nullptr);
    bar->Setup(false);
    backend->Run(80);
    std::vector<InstanceBuffItem_Hud*> slots = bar->InstanceBuffItems();
    ASSERT_EQ(slots.size(), 6u);
    slots[0]->OnClickItem();
    // Set again after the 80 frames, so that time counted meanwhile cannot change the expected
    // text; only two more frames run before it is read.
    bar->SetTimer(3725);
    backend->Run(2);
    EXPECT_EQ(bar->_textTime->GetText(), "01:02:05");
    EXPECT_EQ(bar->_HPText->GetText(), "16/80");
    EXPECT_TRUE(bar->HpPulse());
    EXPECT_TRUE(slots[0]->ToolTipShown());

    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // The grade-2 frames of the two SN_2 slots (#42A5F5) and the open tooltip (#101317) are drawn.
    EXPECT_GT(sdltest::CountColor(frame, {0x42, 0xA5, 0xF5}), 2 * 1000);
    EXPECT_GT(sdltest::CountColor(frame, {0x10, 0x13, 0x17}), 300 * 150);
    const std::filesystem::path out = std::filesystem::path(QORVEL_BINARY_DIR) / "top-bar.png";
    auto saved = backend->SaveLastFrame(out);
    EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    // The pools are global, so they are removed by the same key list before the world goes away.
    for (const std::string& key : pools) {
        GlobalPoolManager::Get()->Destroy(key);
    }
    world.log.CountErrors("FX_Badge_"); // there are no sound files
    // Closed while the world, and with it the folder holding the file, still exists.
    engine::Settings::CloseCurrent();
}

} // namespace
