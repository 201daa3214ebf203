#include "game/multi/MultiModeRoomTestWorld.h"

#include "game/multi/MultiModeChapter.h"

#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The race map over the season page's world: a slot game of four players (the player and three recorded
// opponents) on a 20-stage chapter, 200 s into the race.
class MultiModeChapterTest : public multitest::RoomTest {
protected:
    void SetUp() override {
        multitest::RoomTest::SetUp();
        RegisterViewClass<MultiModeChapter>("MultiModeChapter");
        PreloadFile("MultiMode_Chapter");
    }

    std::shared_ptr<Qorvel::MultiplayGameInfo> Race(Define::ChapterClearType clearType, std::int64_t endIn) {
        auto game = AddSlot(1, Define::GameStateType::Playing, endIn, 61);
        game->InGameInfo->StartTime = TimeManager::ToDateValue(Now() - 200);
        game->InGameInfo->ClearType = clearType;
        Qorvel::ChapterInfo& chapter = *game->InGameInfo->ChapterInfo;
        for (int id = 1; id <= 20; ++id) {
            Qorvel::UserStage stage;
            stage.Id = id;
            chapter.StageList.push_back(stage);
        }
        chapter.ClearList = {1, 2, 3};
        chapter.CurrentStageID = 4;
        auto racer = [](const char* name, std::vector<Qorvel::PlayHistory> history) {
            Qorvel::MultiplayUser user;
            user.Nickname = name;
            user.CharacterSkinId = "스킨_1_02";
            user.PlayTime = 10000;
            user.PlayHistories = std::move(history);
            return user;
        };
        using H = Define::HistoryStateType;
        game->Players = {
            racer("Ari", {{100, 2, H::StageClear}, {150, 3, H::StageClear}, {300, 4, H::StageClear}}),
            racer("Bo", {{120, 2, H::StageClear}, {260, 3, H::GameOver}}),
            racer("Cy",
                  {{50, 2, H::StageClear}, {90, 3, H::StageClear}, {180, 4, H::StageClear}, {500, 5, H::StageClear}})};
        return game;
    }
    MultiModeChapter* Open() {
        MultiModeChapter* map = ui->Push<MultiModeChapter>();
        EXPECT_NE(map, nullptr);
        return map;
    }
};

TEST_F(MultiModeChapterTest, WatchModeShowsTheRecordedClearTypeAndEveryRacerRankedThenClosesAtTheEndTime) {
    auto game = Race(Define::ChapterClearType::GAME_OVER, 5);
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    const std::size_t requests = server.Requests().size();
    map->SetupView(*game);
    Run(2);
    EXPECT_TRUE(map->IsView());
    EXPECT_EQ(data->LobbyState, Define::LobbyState::MultiModeChapter);
    EXPECT_EQ(map->Stages().size(), 20u) << "the game's own map, without a run";
    EXPECT_EQ(map->CurrentStageID(), 4);
    ASSERT_EQ(map->_multiModeCRT.size(), 6u);
    MultiModeCRT* own = map->_multiModeCRT[0];
    EXPECT_TRUE(Shown(own, "On/My"));
    EXPECT_TRUE(Shown(own, "On/Dead")) << "the recorded game over";
    // At 200 s: Ari on stage 4 (pending entry of 300 s), Bo retired on 3, Cy on 5.
    EXPECT_EQ(map->_multiModeCRT[1]->User().Nickname.value_or(""), "Ari");
    EXPECT_EQ(map->_multiModeCRT[1]->CurrentHistory()->Stage, 4);
    EXPECT_TRUE(Shown(map->_multiModeCRT[2], "On/Retired"));
    EXPECT_EQ(map->_multiModeCRT[3]->CurrentHistory()->Stage, 5);
    EXPECT_TRUE(Shown(map->_multiModeCRT[3], "On/Ranking/1")) << "the furthest racer ranks first";
    for (std::size_t k = 4; k < 6; ++k) {
        EXPECT_FALSE(map->_multiModeCRT[k]->Owner()->ActiveSelf()) << "no player for tile " << k;
    }
    EXPECT_EQ(server.Requests().size(), requests) << "watching sends nothing";
    ASSERT_TRUE(testsupport::RunUntil([&] { return ui->Find<MultiModeChapter>() == nullptr; }, 8 * 60));
}

TEST_F(MultiModeChapterTest, RefreshesRunOneAtATimeInQueueOrder) {
    auto game = Race(Define::ChapterClearType::NONE, 600);
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    map->SetupView(*game);
    std::vector<std::string> events;
    int running = 0;
    int most = 0;
    auto refresh = [&](std::string name, int frames) -> engine::Routine {
        ++running;
        most = std::max(most, running);
        events.push_back(name + " in");
        for (int i = 0; i < frames; ++i) {
            co_await engine::NextFrame();
        }
        events.push_back(name + " out");
        --running;
    };
    map->QueueRefresh(refresh("a", 5));
    map->QueueRefresh(refresh("b", 1));
    map->QueueRefresh(refresh("c", 3));
    EXPECT_TRUE(events.empty()) << "queued, not started";
    Run(30);
    EXPECT_EQ(events, (std::vector<std::string>{"a in", "a out", "b in", "b out", "c in", "c out"}));
    EXPECT_EQ(most, 1);
    EXPECT_FALSE(map->IsPlayingRefresh());
    EXPECT_EQ(map->QueuedRefreshes(), 0u);
}

TEST_F(MultiModeChapterTest, ASetupInMidRefreshStopsItAndLeavesTheQueueWorking) {
    auto game = Race(Define::ChapterClearType::NONE, 600);
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    map->SetupView(*game);
    int finished = 0;
    auto endless = []() -> engine::Routine {
        while (true) {
            co_await engine::NextFrame();
        }
    };
    auto quick = [&]() -> engine::Routine {
        ++finished;
        co_return;
    };
    map->QueueRefresh(endless());
    map->QueueRefresh(quick());
    Run(5);
    ASSERT_TRUE(map->IsPlayingRefresh());
    map->Setup(false);
    EXPECT_FALSE(map->IsPlayingRefresh());
    EXPECT_EQ(map->QueuedRefreshes(), 0u);
    map->QueueRefresh(quick());
    Run(3);
    EXPECT_EQ(finished, 1) << "the dropped one never ran; the new one did";
}

TEST_F(MultiModeChapterTest, AMarkerRefreshRecordsWhereEveryRacerStandsAtTheRaceTime) {
    auto game = Race(Define::ChapterClearType::NONE, 600);
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    map->SetupView(*game);
    map->QueueRefresh(map->RefreshThumbNail());
    Run(3);
    const auto& where = map->PlayerLocation();
    auto at = [&](int stage) { return where.count(stage) ? where.at(stage) : std::vector<std::string>{}; };
    EXPECT_EQ(at(4), (std::vector<std::string>{"Ari"}));
    EXPECT_EQ(at(3), (std::vector<std::string>{"Bo"}));
    EXPECT_EQ(at(5), (std::vector<std::string>{"Cy"}));
}

} // namespace
