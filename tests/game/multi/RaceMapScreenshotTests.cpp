// The race map and the race information popup drawn headless through the SDL backend. The frames are written to
// <build>/race-map.png and <build>/race-info.png (docs/screenshots/ holds copies).

#include "game/multi/MultiModeRoomTestWorld.h"

#include "game/cards/Hud_Battle.h"
#include "game/multi/MultiModeChapter.h"
#include "game/multi/MultiModeChapterInfoPopup.h"
#include "game/multi/MultiModePlayerThumbnail.h"
#include "game/multi/MultiModeStageItem.h"
#include "game/run/RunHandlers.h"
#include "state/records/InGameInfo.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/sdl/Backend.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"

#include "sdl/SdlTestSupport.h"
#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>

namespace {

using H = Define::HistoryStateType;

// Drives two race screens through a headless drawing backend and checks both their widgets and the
// pixels of the finished frame. SetUp registers the views and then builds the catalog and the
// backend; a test fills the race state, opens its screen, runs frames, inspects the result and
// ends with Save. The map test needs the whole race from StartRace, while the popup test only sets
// a season, a grade and a point count.
class RaceMapScreenshotTest : public multitest::RoomTest {
protected:
    void SetUp() override {
        multitest::RoomTest::SetUp();
        RegisterHudBattleViews();
        RegisterRunViews();
        MultiModeRoot::Register();
        for (const char* key : {"MultiMode_Chapter", "Hud_Battle", "Hud_Battle_InstanceBuff_Item",
                                "InstanceBuff_Symbol", "Common_CRT", "Chapter_StageStart"}) {
            PreloadFile(key);
        }
        // The cache lies in the test's temp folder, so cached assets stay out of the source tree.
        catalog.emplace();
        catalog->SetAssetRoot(std::filesystem::path(QORVEL_SOURCE_DIR) / "assets");
        catalog->SetCacheFolder(temp.Path() / "cache");
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        // A fatal failure here skips the test body but not TearDown, which therefore has to cope
        // with an empty backend.
        ASSERT_NE(backend, nullptr);
        log.Clear();
    }
    void TearDown() override {
        // The bar's race clock and the map's queued refreshes read the race records the room's tear-down clears.
        ui->ClearHud();
        // The popup test opens no map, so the pointer can be null here.
        if (MultiModeChapter* map = ui->Find<MultiModeChapter>()) {
            map->Close();
        }
        multitest::RoomTest::TearDown();
        // The base tear-down runs while the backend still exists, and the backend is released
        // before the catalog.
        backend.reset();
        catalog.reset();
    }
    static Qorvel::MultiplayUser Racer(const char* name, const char* skin, std::vector<Qorvel::PlayHistory> history) {
        Qorvel::MultiplayUser user;
        user.Nickname = name;
        user.CharacterSkinId = skin;
        // A run length of 10000 s lies far past the 100 s elapsed, so Bo is out only through the
        // GameOver entry and the others are still racing.
        user.PlayTime = 10000;
        user.PlayHistories = std::move(history);
        return user;
    }
    // 100 s into a race of 12 stages, the player on the random block 6 with one reroll of two left: Ari and Cy on
    // stage 5, Bo retired on 4.
    void StartRace() {
        auto game = AddSlot(1, Define::GameStateType::Playing, 500, 61);
        game->InGameInfo->StartTime = TimeManager::ToDateValue(Now() - 100);
        // A reference into the slot's record, so the stages and lists added below land in the race
        // itself. The player's own run is given this chapter further down, after it has been
        // filled.
        Qorvel::ChapterInfo& chapter = *game->InGameInfo->ChapterInfo;
        for (int id = 1; id <= 12; ++id) {
            Qorvel::UserStage stage;
            stage.Id = id;
            stage.Type = id == 12 ? Qorvel::StageType::EnemyBoss : Qorvel::StageType::EnemyNormal;
            stage.Monsters = {{1, id == 12 ? "slime_king" : "slime"}};
            chapter.StageList.push_back(stage);
        }
        chapter.ClearList = {1, 2, 3, 4, 5};
        chapter.CurrentStageID = 6;
        chapter.RandomBlockList = std::vector<int>{6, 9};
        // A history entry holds seconds, stage and event, and counts once its second has passed.
        // At 100 s Ari's clear of stage 4 at 90 s counts and the clear of stage 5 at 200 s does
        // not, which puts Ari on stage 5.
        game->Players = {
            Racer("Ari", "스킨_1_02",
                  {{30, 2, H::StageClear}, {60, 3, H::StageClear}, {90, 4, H::StageClear}, {200, 5, H::StageClear}}),
            Racer("Bo", "스킨_2_01", {{30, 2, H::StageClear}, {50, 3, H::StageClear}, {90, 4, H::GameOver}}),
            Racer("Cy", "스킨_2_02",
                  {{20, 2, H::StageClear}, {40, 3, H::StageClear}, {80, 4, H::StageClear}, {150, 5, H::StageClear}})};
        race->CurrentMultiGameInfo = game;
        data->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
        // Game id 61 and slot index 1 repeat the values given to AddSlot, which ties the player's
        // run to that race.
        data->InGameInfo->GameId = 61;
        data->InGameInfo->GameType = Define::GameType::Multi;
        data->InGameInfo->ChapterInfo = chapter;
        data->InGameInfo->MultiplaySlotIndex = 1;
        data->InGameInfo->FinishSP = true;
        // Two changes allowed and one used give the label 1/2 that the map test expects.
        data->InGameInfo->ChapterOptionInfo = {{Qorvel::ChapterOptionInfoType::RandomBlockChangeCount, 2}};
        data->InGameInfo->RandomBlockChangeCount = 1;
    }
    void Save(const char* name) {
        auto saved = backend->SaveLastFrame(std::filesystem::path(QORVEL_BINARY_DIR) / name);
        // A failed write fails the test without stopping it, and the error text goes into the
        // report.
        EXPECT_TRUE(saved.Ok()) << saved.ErrorText();
    }

    std::optional<engine::AssetCatalog> catalog;
    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(RaceMapScreenshotTest, TheMapWithFourPlayersOnThreeSlots) {
    StartRace();
    MultiModeChapter* map = ui->Push<MultiModeChapter>();
    ASSERT_NE(map, nullptr);
    map->Setup(false);
    backend->Run(30);
    // A set keeps one entry per stage, so four markers give three ids: Bo on 4, Ari and Cy sharing
    // 5, and Tester on 6.
    std::set<int> slots;
    for (const char* name : {"Ari", "Bo", "Cy", "Tester"}) {
        const MultiModePlayerThumbnail* marker = map->Marker(name);
        ASSERT_NE(marker, nullptr) << name;
        const auto* slot = marker->Owner()->Parent()->GetComponentInParent<MultiModeStageItem>(true);
        ASSERT_NE(slot, nullptr) << name;
        slots.insert(slot->stage.Id);
    }
    EXPECT_EQ(slots, (std::set<int>{4, 5, 6}));
    EXPECT_TRUE(map->Marker("Bo")->IsRetire());
    MultiModeStageItem* block = map->SlotOfStage(6);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(Shown(block, "Slot/Reroll"));
    EXPECT_EQ(block->_textRerollCount->GetText(), "1/2");
    EXPECT_TRUE(Shown(map->_multiModeCRT[0], "On/Ranking/1")) << "the player is furthest";
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // The map's band (#2C3550) and the slots (#35505E) are drawn.
    EXPECT_GT(sdltest::CountColor(frame, {0x2C, 0x35, 0x50}), 1920 * 100);
    // The floor is 60,000 pixels, the area of six squares of 100 by 100, so small layout changes
    // do not break the check.
    EXPECT_GT(sdltest::CountColor(frame, {0x35, 0x50, 0x5E}), 6 * 100 * 100);
    Save("race-map.png");
}

TEST_F(RaceMapScreenshotTest, TheInformationPopupOnTheRulesTab) {
    race->MultiplaySeasonId = 1;
    race->MultiplayRiftGrade = 2;
    race->MultiplayRiftPoint = 2;
    auto* popup = ui->PushPopup<MultiModeChapterInfoPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup();
    backend->Run(5);
    popup->_toggles[1]->SetIsOn(true);
    // The toggle is switched from code, and these frames let the new tab be drawn before the
    // picture is taken.
    backend->Run(5);
    EXPECT_EQ(popup->CurrentTab(), 1);
    EXPECT_TRUE(Shown(popup, "Frame/Contents/1/Left"));
    SDL_Surface* frame = backend->LastFrame();
    ASSERT_NE(frame, nullptr);
    // 500,000 pixels are about a quarter of the 1920 by 1080 frame.
    EXPECT_GT(sdltest::CountColor(frame, {0x25, 0x2A, 0x38}), 1000 * 500) << "the frame is drawn";
    Save("race-info.png");
}

} // namespace
