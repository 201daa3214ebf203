// The race map in play with the race clock on its top bar: five recorded opponents whose stage changes fall one
// per second, so every tick of the clock hands one due entry to the map (a queued marker refresh and the tiles
// redrawn). Headless on the design tables and templates: 60 s of 1/60 s frames, mean under 1 ms, P99 under 2 ms.

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "game/cards/Hud_Battle.h"
#include "game/multi/MultiModeChapter.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/RunHandlers.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "ui/TimeManager.h"

#include "engine/Engine.h"

#include "support/GameWorld.h"
#include "support/RaceWorld.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Opponents = 5;
constexpr int Stages = 20;
constexpr int Elapsed = 100;

struct RaceClockWorld {
    engine::Engine eng;
    bench::DesignClient client{"race_clock"};
    std::vector<std::string> keys{"MultiMode_Chapter",   "Hud_Battle",          "Hud_Battle_InstanceBuff_Item",
                                  "InstanceBuff_Symbol", "Common_CRT",          "MultiMode_Timeover",
                                  "Common_OK_Popup",     "Common_System_Popup", "Common_Lock_Popup",
                                  "WaitingLockPacket"};
    Hud_Battle* bar = nullptr;
    std::string error;

    RaceClockWorld() {
        RegisterRunViews();
        RegisterHudBattleViews();
        UIRoot::Create();
        if (error = bench::PoolTemplates(keys); !error.empty()) {
            return;
        }
        const std::shared_ptr<Qorvel::MultiplayGameInfo> game = bench::StartRace(Stages, Elapsed);
        for (int i = 0; i < Opponents; ++i) {
            Qorvel::MultiplayUser racer = bench::Racer(fmt::format("racer{}", i), "스킨_1_01", 5000);
            // Opponent i ends stage s at second Elapsed + 5 (s - 2) + i + 0.5: one change in each second.
            for (int stage = 2; stage <= 14; ++stage) {
                racer.PlayHistories.push_back({.ElapsedTime = Elapsed + 5.0 * (stage - 2) + i + 0.5,
                                               .Stage = stage,
                                               .StateType = Define::HistoryStateType::StageClear});
            }
            game->Players.push_back(std::move(racer));
        }

        UIManager* ui = UIManager::Instance();
        bar = ui->PushHud<Hud_Battle>();
        MultiModeChapter* map = ui->Push<MultiModeChapter>();
        if (!bar || !map) {
            error = "no race map or top bar";
            return;
        }
        map->SetupView(*game);
        bar->SetMultiModeRemainTime(TimeManager::ToUTCTime(game->InGameInfo->StartTime),
                                    TimeManager::ToUTCTime(game->InGameInfo->EndTime));
    }
    ~RaceClockWorld() { bench::EndRace(keys); }
};

void BM_RaceMapClockFrame(benchmark::State& state) {
    RaceClockWorld world;
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    constexpr float step = 1.0f / 60.0f;
    const std::size_t entries = world.bar->_rankInfo.size();
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.eng.RunFrame(step);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    bench::ReportP99(state, micros);
    state.counters["entries_used"] = static_cast<double>(entries - world.bar->_rankInfo.size());
    state.counters["budget_mean_us"] = 1000;
    state.counters["budget_p99_us"] = 2000;
}
BENCHMARK(BM_RaceMapClockFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

} // namespace
