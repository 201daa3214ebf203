// The chapter map and the race's chapter overview drawn headless through the SDL backend. The frames are written
// to <build>/chapter-map.png and <build>/chapter-info.png (docs/screenshots/ holds copies of them).

#include "RunScenario.h"

#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCharacterSkinData.h"
#include "data/tables/TableMonster.h"
#include "data/tables/TableString.h"
#include "game/multi/MultiModePlayerThumbnail.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/ChapterInfoPopup.h"
#include "game/run/ChapterView.h"
#include "game/run/Chapter_Root.h"
#include "game/run/SingleModeStageItem.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"

#include "engine/SceneObject.h"
#include "engine/sdl/Backend.h"
#include "sdl/SdlTestSupport.h"
#include "engine/ui/CanvasGroup.h"

#include "support/TableFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Runs the scenario with the real assets and an SDL backend, so that a test can check a few
// widgets and then save the frame it sees. Frames go through backend->Run here.
class ChapterMapScreenshot : public runtest::RunScenarioTest {
protected:
    void SetUp() override {
        RunScenarioTest::SetUp();
        ASSERT_TRUE(runtest::LoadChapterMapTables(tables));
        // With both tutorials marked as done, none opens over the map and covers the picture.
        State().UserInfo->TutorialList = {{"3"}, {"17"}};
        catalog.SetAssetRoot(std::filesystem::path(QORVEL_SOURCE_DIR) / "assets");
        backend = sdltest::MakeBackend(eng, 1920, 1080);
        ASSERT_NE(backend, nullptr);
    }

    // The backend was made from the scenario's engine, so it is released before the base class
    // tears the scenario down.
    void TearDown() override {
        backend.reset();
        tables.reset();
        RunScenarioTest::TearDown();
    }

    void Save(const char* name) { sdltest::SaveFrame(*backend, name); }

    std::unique_ptr<testsupport::TableFixture> tables;
    std::unique_ptr<engine::sdl::Backend> backend;
};

TEST_F(ChapterMapScreenshot, TenStagesWithTheFourthCurrent) {
    Deliver("MoveChapter", scenario.MoveChapter(3));
    // Enough frames for the map to finish fading in; the alpha check below needs exactly 1.
    backend->Run(90);
    Chapter_Root* page = UIManager::Instance()->Find<Chapter_Root>();
    ASSERT_NE(page, nullptr);
    ChapterView* map = page->SelectedChapterInfo();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Group()->Alpha(), 1.0f);
    EXPECT_TRUE(map->Node(8)->_goQuestionMark->ActiveSelf());
    // The elite marker has a top and a bottom variant, and this node must show the bottom one.
    ChapterStageListElite* elite = map->Node(4)->_goElitMonster;
    EXPECT_TRUE(elite->Owner()->ActiveSelf());
    EXPECT_FALSE(elite->_goTop->ActiveSelf());
    EXPECT_TRUE(elite->_goBottom->ActiveSelf());
    EXPECT_FALSE(map->Node(3)->_bossImg->Owner()->ActiveSelf());
    EXPECT_TRUE(map->Node(9)->_bossImg->Owner()->ActiveSelf());
    EXPECT_TRUE(map->BossPreview()->Owner()->ActiveSelf());
    // The EXPECT checks above do not stop the test, so the picture is written even if one of them
    // fails. A failed ASSERT returns before it.
    Save("chapter-map.png");
}

TEST_F(ChapterMapScreenshot, RaceOverviewWithThreeFaces) {
    HoldRun(3);
    HeldRun()->StageClearSecs = {{1, 3}, {2, 95}, {3, 180}};
    constexpr std::int64_t start = 1'750'000'000;
    Qorvel::MultiplayGameInfo game;
    // InGameInfo has to hold a value before its start time and game id can be set through it.
    game.InGameInfo = Qorvel::InGameInfoSimple{};
    game.InGameInfo->StartTime = TimeManager::ToDateValue(start);
    auto racer = [](const char* name, const char* skin, std::vector<std::pair<double, int>> steps) {
        Qorvel::MultiplayUser user;
        user.Nickname = name;
        user.CharacterSkinId = skin;
        // Well past the 200 s at which the picture is taken, so no racer has finished yet.
        user.PlayTime = 1000;
        // Each step is the second at which a stage ended. The first step later than the clock
        // gives the stage a racer is on, so at 200 s the pair 900, 6 after 150, 3 puts the racer
        // on stage 6. Stage numbers may skip.
        for (auto [at, stage] : steps) {
            Qorvel::PlayHistory history;
            history.ElapsedTime = at;
            history.Stage = stage;
            user.PlayHistories.push_back(history);
        }
        return user;
    };
    game.Players = {racer("Mira", "스킨_2_01", {{60, 1}, {120, 2}, {150, 3}, {900, 6}}),
                    racer("Jun", "스킨_1_02", {{90, 1}, {400, 2}, {700, 3}}),
                    racer("Sol", "스킨_2_02", {{40, 1}, {80, 2}, {100, 3}, {150, 4}, {260, 5}, {900, 7}})};
    // The record is the run's own game, so the ranks follow the run's map: at 200 s Mira is on 6, Sol on 5, the
    // player on its current stage 4 and Jun on 2.
    game.InGameInfo->GameId = HeldRun()->GameId;
    // Copies the game, so all of its fields must be set by now. The list and the current game then
    // share this one copy.
    auto shared = std::make_shared<Qorvel::MultiplayGameInfo>(game);
    MultiPlayManager::Instance()->MultiplayGameInfo = {shared};
    MultiPlayManager::Instance()->CurrentMultiGameInfo = shared;
    // Sets the clock for the rest of the test and undoes it in the destructor, together with the
    // race data. This also runs when an ASSERT returns early, and it comes before TearDown, which
    // does not reset either.
    struct ServerClockAt {
        explicit ServerClockAt(std::int64_t at) : before(TimeManager::GetCurrntUTCTime()) {
            TimeManager::SetUTCStandard(at);
        }
        ~ServerClockAt() {
            TimeManager::SetUTCStandard(before);
            MultiPlayManager::Instance()->MultiplayGameInfo.clear();
            MultiPlayManager::Instance()->CurrentMultiGameInfo.reset();
        }
        std::int64_t before;
    } clock(start + 200);
    // A copy, so that the held run keeps its own chapter id while the popup is given a race
    // chapter.
    Qorvel::ChapterInfo chapter = *HeldRun()->ChapterInfo;
    chapter.Id = 201;
    ChapterInfoPopup* popup = UIManager::Instance()->PushPopup<ChapterInfoPopup>();
    ASSERT_NE(popup, nullptr);
    popup->StartRoutine(popup->Setup(chapter, TimeManager::ToDateValue(start + 200)));
    backend->Run(60);
    int shown = 0;
    for (MultiModePlayerThumbnail* face : popup->_thumbnails) {
        // Counts a face as shown if its parents are active as well: three racers and the player
        // make 4.
        shown += face->Owner()->ActiveInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(shown, 4);
    Save("chapter-info.png");
    // Stages 6 and 5 are ahead of the player's 4, and Jun is behind on 2, hence third.
    EXPECT_EQ(popup->_rank->GetText(), StringHelper::GetStringFormat("인게임팝업_간이챕터맵_경쟁모드_순위", "3"));
}

} // namespace
