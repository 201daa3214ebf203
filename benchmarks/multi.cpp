// The race rules on a full race: 5 opponents of 40 history entries each and the player in a run of 40 stages,
// 1,000 s into the race. The live rank lists (by nickname, by rank) are asked once a second in a race and must
// stay within 20 us each; the rank-change timetable is built when the race clock starts, within 100 us.
// The season page, headless on the design tables and templates, with its three doors counting down and the exp
// bar filling two levels again and again: 2,000 frames of 1/60 s, mean under 1 ms and P99 under 2 ms.

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "app/views/MessageBoxViews.h"
#include "data/AppFrameSourceBinding.h"
#include "data/StringSourceBinding.h"
#include "data/TableRegistry.h"
#include "game/multi/MultiModeRoot.h"
#include "game/multi/MultiPlayManager.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "ui/TimeManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/ui/Screen.h"

#include "support/GameWorld.h"
#include "support/RaceWorld.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr std::int64_t RaceStart = 1'800'000'000;
constexpr int Opponents = 5;
constexpr int Entries = 40;
constexpr int Slot = 1;

// The race service and the client state of a race in its 1,000th second; put back when it ends.
class RaceWorld {
public:
    RaceWorld() {
        ClientGlobalData* state = ClientGlobalData::Instance();
        auto profile = std::make_shared<Qorvel::UserInfo>();
        profile->NickName = "me";
        profile->CurrentCharacterId = 1;
        profile->CharacterList = std::vector<Qorvel::UserCharacter>{{.Level = 1, .Id = 1, .CurrentSkinId = "스킨_1_01"}};
        state->UserInfo = profile;
        auto run = std::make_shared<Qorvel::InGameInfo>();
        run->GameId = 9;
        run->ChapterInfo.emplace();
        for (int stage = 1; stage <= Entries; ++stage) {
            Qorvel::UserStage node;
            node.Id = stage;
            run->ChapterInfo->StageList.push_back(node);
            if (stage <= 20) {
                run->StageClearSecs[stage] = stage * 45;
            }
        }
        run->ChapterInfo->CurrentStageID = 21;
        state->InGameInfo = run;

        auto game = std::make_shared<Qorvel::MultiplayGameInfo>();
        game->SlotIndex = Slot;
        game->InGameInfo.emplace();
        game->InGameInfo->GameId = 9;
        game->InGameInfo->StartTime = TimeManager::ToDateValue(RaceStart);
        for (int i = 0; i < Opponents; ++i) {
            Qorvel::MultiplayUser racer;
            racer.Nickname = fmt::format("racer{}", i);
            racer.PlayTime = 5000;
            for (int stage = 1; stage <= Entries; ++stage) {
                // Some opponents end stages at the same seconds, so alerts are shared.
                racer.PlayHistories.push_back({.ElapsedTime = stage * (40.0 + 5 * (i % 3)),
                                               .Stage = stage,
                                               .StateType = Define::HistoryStateType::StageClear});
            }
            game->Players.push_back(std::move(racer));
        }
        MultiPlayManager* race = MultiPlayManager::Instance();
        race->MultiplayGameInfo = {game};
        race->CurrentMultiGameInfo = game;
        TimeManager::SetUTCStandard(RaceStart + 1000);
    }
    ~RaceWorld() {
        MultiPlayManager* race = MultiPlayManager::Instance();
        race->ResetMultiMode();
        race->MultiplayGameInfo.clear();
        ClientGlobalData::Instance()->InGameInfo.reset();
        ClientGlobalData::Instance()->UserInfo.reset();
        TimeManager::SetUTCStandard(0);
    }
};

void BM_RankListByNickname(benchmark::State& bench) {
    engine::Engine eng;
    RaceWorld world;
    MultiPlayManager* race = MultiPlayManager::Instance();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(race->GetCurrentRankList_Key_NickName(-1));
    }
    bench.counters["budget_us"] = 20;
}
BENCHMARK(BM_RankListByNickname)->Unit(benchmark::kMicrosecond);

void BM_RankListByRank(benchmark::State& bench) {
    engine::Engine eng;
    RaceWorld world;
    MultiPlayManager* race = MultiPlayManager::Instance();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(race->GetCurrentRankList_Key_Rank());
    }
    bench.counters["budget_us"] = 20;
}
BENCHMARK(BM_RankListByRank)->Unit(benchmark::kMicrosecond);

void BM_SortRankInfos(benchmark::State& bench) {
    engine::Engine eng;
    RaceWorld world;
    MultiPlayManager* race = MultiPlayManager::Instance();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(race->SortRankInfos());
    }
    bench.counters["budget_us"] = 100;
}
BENCHMARK(BM_SortRankInfos)->Unit(benchmark::kMicrosecond);

// The season page of season 1 with every slot racing (ends 10 to 12 minutes ahead) and the player at season
// level 3 at 0.2.
struct SeasonPageWorld {
    engine::Engine eng;
    bench::DesignClient client{"multi"};
    std::vector<std::string> keys{"MultiMode_Root", "Common_OK_Popup", "Common_System_Popup", "Common_Lock_Popup",
                                  "WaitingLockPacket"};
    MultiModeRoot* page = nullptr;
    std::string error;

    SeasonPageWorld() {
        MultiModeRoot::Register();
        UIRoot::Create();
        if (error = bench::PoolTemplates(keys); !error.empty()) {
            return;
        }
        const std::int64_t now = TimeManager::ToUTCTime(std::string_view("2026-12-26 12:00:00"));
        TimeManager::SetUTCStandard(now);
        auto profile = std::make_shared<Qorvel::UserInfo>();
        profile->CurrentCharacterId = 1;
        profile->CharacterList = std::vector<Qorvel::UserCharacter>{{1, 1, "스킨_1_01"}};
        ClientGlobalData::Instance()->UserInfo = profile;
        MultiPlayManager* race = MultiPlayManager::Instance();
        race->MultiplaySeasonId = 1;
        race->MultiplayRiftGrade = 1;
        race->MultiplayRiftPoint = 1;
        race->MultiPlaySeasonExp = 300;
        for (int slot = 0; slot < 3; ++slot) {
            auto game = std::make_shared<Qorvel::MultiplayGameInfo>();
            game->SlotIndex = slot;
            game->InGameInfo.emplace();
            game->InGameInfo->GameStateType = Define::GameStateType::Playing;
            game->InGameInfo->StartTime = TimeManager::ToDateValue(now - 60);
            game->InGameInfo->EndTime = TimeManager::ToDateValue(now + 600 + 60 * slot);
            race->MultiplayGameInfo.push_back(game);
        }
        page = UIManager::Instance()->Push<MultiModeRoot>();
        if (!page) {
            error = "no season page";
            return;
        }
        page->Setup(true);
    }
    ~SeasonPageWorld() { bench::EndRace(keys); }
};

void BM_SeasonPageFrame(benchmark::State& state) {
    SeasonPageWorld world;
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    constexpr float step = 1.0f / 60.0f;
    world.eng.RunFrames(10, step);
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        // Level 3 at 0.2 to level 5 at 0.4 takes three fills; started again every two seconds.
        if (frame++ % 120 == 0) {
            world.page->SetSliderValue();
            world.page->MoveSlideSize(3, 5, 0.4f, 400);
        }
        const auto start = std::chrono::steady_clock::now();
        world.eng.RunFrame(step);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    bench::ReportP99(state, micros);
    state.counters["budget_mean_us"] = 1000;
    state.counters["budget_p99_us"] = 2000;
}
BENCHMARK(BM_SeasonPageFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
