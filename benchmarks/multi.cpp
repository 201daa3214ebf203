// The race rules on a full race: 5 opponents of 40 history entries each and the player in a run of 40 stages,
// 1,000 s into the race. The live rank lists (by nickname, by rank) are asked once a second in a race and must
// stay within 20 us each; the rank-change timetable is built when the race clock starts, within 100 us.

#include "game/multi/MultiPlayManager.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "ui/TimeManager.h"

#include "engine/Engine.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>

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

} // namespace
