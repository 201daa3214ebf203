// The missions and battle pass popups, headless, on the design tables: BattlePassPopup::Setup over a pass of
// 100 levels with every row a live view (the first Setup of a fresh popup, and a second one), and frames of the open
// pass popup and of the missions popup while an experience icon flies, the bar moves and the five gift boxes are drawn
// again. Frame benchmarks report the mean and, as a counter, P99 in microseconds.

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "app/views/MessageBoxViews.h"
#include "data/Table.h"
#include "game/lobby/missions/BattlePassPopup.h"
#include "game/lobby/missions/BezierObject.h"
#include "game/lobby/missions/MissionListItem.h"
#include "game/lobby/missions/MissionMain.h"
#include "game/lobby/missions/MissionPassViews.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "ui/InfiniteScroll.h"
#include "ui/TimeManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const std::vector<const char*> kViews = {
    "Mission_Popup", "MissionExp", "BattlePass_Popup", "ItemSlot", "Common_RewardCompleted_Popup", "Common_Lock_Popup"};

// The design tables, with pass 1 made 100 levels long (99 regular levels, the clear level 99 and the repeat row
// 100), loaded in full; a player at level 1 with the missions built from them and pass 1 at level 60.
class PassWorld {
public:
    explicit PassWorld(engine::Engine& eng) {
        namespace fs = std::filesystem;
        _folder = fs::temp_directory_path() / fmt::format("qorvel_bench_missions_{}", ::getpid());
        fs::create_directories(_folder);
        for (const auto& entry : fs::directory_iterator(fs::path(QORVEL_SOURCE_DIR) / "design" / "ExcelJson")) {
            fs::copy_file(entry.path(), _folder / entry.path().filename(), fs::copy_options::overwrite_existing);
        }
        std::string rows = "[";
        for (int level = 1; level <= 100; ++level) {
            rows += fmt::format(
                R"j({}{{"PassGroupId":1,"Level":{},"Exp":{},"PaidReward":"{}","FreeReward":"타입:골드,아이디:0,수량:{}","Price":50}})j",
                level > 1 ? "," : "", level, 100 + level,
                level % 5 == 0 ? "타입:장비,아이디:EQ_W_0,수량:1" : "타입:캐시,아이디:0,수량:20", 100 * level);
        }
        std::ofstream(_folder / "BattlePassReward.json") << rows << "]";
        Table::SetTablePath(_folder);
        engine::RoutineHandle load = eng.StartRoutine(Table::LoadAll());
        for (int i = 0; i < 10000 && load.IsRunning(); ++i) {
            eng.RunFrame(1.0f / 60.0f);
        }
        TimeManager::SetUTCStandard(1798513200);
        auto profile = std::make_shared<Qorvel::UserInfo>();
        Qorvel::UserBattlePass pass;
        pass.BattlePassId = 1;
        pass.Level = 60;
        pass.Exp = 40;
        pass.IsPaid = true;
        for (int level = 1; level < 30; ++level) {
            pass.FreeRewardedList.push_back(level);
            pass.PaidRewardedList.push_back(level);
        }
        profile->BattlePass = pass;
        ClientGlobalData::Instance()->UserInfo = profile;
        ClientGlobalData::Instance()->CreateMission();
        RegisterUIFrameViews();
        RegisterMessageBoxViews();
        RegisterMissionPassViews();
        UIRoot::Create();
        for (const char* key : kViews) {
            auto loaded =
                engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
            if (loaded) {
                GlobalPoolManager::Get()->RegisterSceneObjectPool(key, loaded.Value(), 1);
            }
        }
    }
    ~PassWorld() {
        for (const char* key : kViews) {
            GlobalPoolManager::Get()->Destroy(key);
        }
        ClientGlobalData::Instance()->UserInfo.reset();
        Table::SetTablePath({});
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

private:
    std::filesystem::path _folder;
};

void Report(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}

// The nth Setup (1: the first) of a pass popup fresh from its template, timed alone; the copy before it is
// dropped and the group made again, so the first Setup finds no row view of an earlier one.
void BM_BattlePassSetup100Levels(benchmark::State& state, int nth) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    PassWorld world(eng);
    const std::string key = "BattlePass_Popup";
    auto view = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
    if (!view) {
        state.SkipWithError(view.ErrorText().c_str());
        return;
    }
    double rows = 0;
    double views = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UIManager::Instance()->ClearPopup();
        GlobalPoolManager::Get()->Destroy(key);
        eng.RunFrame(1.0f / 60.0f); // the old copy is destroyed at the end of the frame
        GlobalPoolManager::Get()->RegisterSceneObjectPool(key, view.Value(), 1);
        auto* popup = UIManager::Instance()->PushPopup<BattlePassPopup>();
        if (!popup) {
            state.SkipWithError("no pass popup");
            break;
        }
        for (int done = 1; done < nth; ++done) {
            popup->Setup();
            eng.RunFrames(5, 1.0f / 60.0f);
        }
        state.ResumeTiming();
        popup->Setup();
        benchmark::DoNotOptimize(popup->_battlePassElementList.size());
        state.PauseTiming();
        rows = static_cast<double>(popup->rewardList.size());
        views = static_cast<double>(popup->_infiniteScroll->ViewCount());
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["views"] = views;
}
BENCHMARK_CAPTURE(BM_BattlePassSetup100Levels, First, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BattlePassSetup100Levels, Second, 2)->Unit(benchmark::kMillisecond);

void BM_BattlePassFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    PassWorld world(eng);
    auto* popup = UIManager::Instance()->PushPopup<BattlePassPopup>();
    if (!popup) {
        state.SkipWithError("no pass popup");
        return;
    }
    popup->Setup();
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        eng.RunFrame(1.0f / 60.0f);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    Report(state, micros);
}
BENCHMARK(BM_BattlePassFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_MissionsFrameWithFlightBarAndBoxes(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    PassWorld world(eng);
    auto* popup = UIManager::Instance()->PushPopup<MissionMain>();
    if (!popup) {
        state.SkipWithError("no missions popup");
        return;
    }
    popup->Setup(false);
    eng.RunFrames(3, 1.0f / 60.0f);
    MissionListItem* row = dynamic_cast<MissionListItem*>(popup->_scroll->View(0));
    if (!row) {
        state.SkipWithError("no mission row");
        return;
    }
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (frame % 24 == 0) {
            popup->MoveMissionExp(row->_iconTransform, nullptr);
        }
        if (frame % 36 == 0) {
            popup->_addExpSliderValue.push_back(frame % 72 == 0 ? 0.2f : 0.9f);
            popup->MissionCompleteProduction();
        }
        eng.RunFrame(1.0f / 60.0f);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++frame;
    }
    Report(state, micros);
}
BENCHMARK(BM_MissionsFrameWithFlightBarAndBoxes)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
