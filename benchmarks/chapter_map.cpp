// The in-run chapter map page, headless, on the design tables: a map of 20 stages (three cleared) built by
// Chapter_Root::Setup until it shows, and the idle frames of the shown page with the run's top bar. The build is
// timed with the frames it takes (counter "frames"); the idle frame reports the mean and, as a counter, P99 in
// microseconds. Targets: build under 8 ms; idle frame mean under 0.5 ms, P99 under 1 ms.

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "app/views/MessageBoxViews.h"
#include "data/AppFrameSourceBinding.h"
#include "data/StringSourceBinding.h"
#include "data/Table.h"
#include "data/TableRegistry.h"
#include "game/cards/Hud_Battle.h"
#include "game/run/ChapterView.h"
#include "game/run/Chapter_Root.h"
#include "game/run/RunHandlers.h"
#include "state/ClientGlobalData.h"
#include "ui/TimeManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/record/RecordJson.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"

#include "support/GameWorld.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kStages = 20;
constexpr int kCleared = 3;

// 20 stages: the start point, battles with an elite, a rest place and a cook truck between them, the boss last.
std::string MapText() {
    std::string stages;
    std::string positions;
    std::string cleared;
    for (int id = 1; id <= kStages; ++id) {
        const char* type = id == 1         ? "시작점"
                           : id == kStages ? "보스전투"
                           : id % 7 == 0   ? "쉼터"
                           : id % 5 == 0   ? "요리"
                           : id % 4 == 0   ? "엘리트전투"
                                           : "일반전투";
        const char* monster = id == kStages ? "skeleton" : id % 2 ? "slime" : "wolf";
        const bool battle = id != 1 && id % 7 != 0 && id % 5 != 0;
        stages += fmt::format(R"({}{{"Id":{},"Type":"{}"{}}})", id > 1 ? "," : "", id, type,
                              battle ? fmt::format(R"(,"Monsters":{{"1":"{}"}})", monster) : "");
        positions += fmt::format(R"({}{{"Id":{},"Index":{}}})", id > 1 ? "," : "", id, (id - 1) % 10);
        if (id <= kCleared) {
            cleared += fmt::format("{}{}", id > 1 ? "," : "", id);
        }
    }
    return fmt::format(R"({{"Id":101,"CurrentStageID":{},"StageList":[{}],"StagePositionList":[{}],)"
                       R"("ClearList":[{}],"RandomBlockList":[]}})",
                       kCleared + 1, stages, positions, cleared);
}

struct World {
    engine::Engine eng;
    bench::DesignClient client{"chapter_map"};
    std::vector<std::string> keys;
    Chapter_Root* page = nullptr;
    std::string error;

    World() {
        RegisterHudBattleViews();
        RegisterRunViews();
        UIRoot::Create();
        keys = RunTemplateKeys();
        keys.insert(keys.end(), {"Chapter_Root", "Hud_Battle", "Hud_Battle_InstanceBuff_Item", "InstanceBuff_Symbol",
                                 "Common_OK_Popup", "Common_System_Popup", "Common_Lock_Popup", "WaitingLockPacket"});
        if (error = bench::PoolTemplates(keys); !error.empty()) {
            return;
        }
        TimeManager::SetUTCStandard(TimeManager::ToUTCTime(std::string_view("2026-12-26 12:00:00")));
        auto profile = std::make_shared<Qorvel::UserInfo>();
        profile->CurrentCharacterId = 1;
        profile->CharacterList = std::vector<Qorvel::UserCharacter>{{1, 1, "스킨_1_01"}};
        // The map's tutorials are done.
        profile->TutorialList = {{"1"}, {"3"}, {"17"}};
        auto run = std::make_shared<Qorvel::InGameInfo>();
        run->GameType = Define::GameType::Single;
        run->Character = {1, 1, "스킨_1_01"};
        run->MaxHP = 80;
        run->CurHP = 60;
        run->FinishSP = true;
        Qorvel::ChapterInfo map;
        if (auto read = engine::ReadJson(MapText(), map); !read) {
            error = read.ErrorText();
            return;
        }
        run->ChapterInfo = map;
        ClientGlobalData::Instance()->UserInfo = profile;
        ClientGlobalData::Instance()->InGameInfo = run;
        page = UIManager::Instance()->Push<Chapter_Root>();
        if (!page) {
            error = "no chapter page";
        }
    }
    ~World() {
        UIManager::Instance()->Clear();
        for (const std::string& key : keys) {
            GlobalPoolManager::Get()->Destroy(key);
        }
        bench::ReleaseHeldState();
    }

    bool MapShown() const {
        ChapterView* map = page->SelectedChapterInfo();
        return map && map->Group() && map->Group()->Alpha() == 1.0f;
    }
    // Setup, then frames until the map shows; the frames it took, or -1 when it never did.
    int Build() {
        page->Setup(false);
        for (int frames = 0; frames < 600; ++frames) {
            if (MapShown()) {
                return frames;
            }
            eng.RunFrame(kStep);
        }
        return -1;
    }
};

void BM_ChapterMapBuild20Stages(benchmark::State& state) {
    World world;
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        frames = world.Build();
        if (frames < 0) {
            state.SkipWithError("the map never showed");
            break;
        }
        state.PauseTiming();
        world.eng.RunFrame(kStep); // the map built before is destroyed at the end of a frame
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["stages"] = kStages;
}
BENCHMARK(BM_ChapterMapBuild20Stages)->Unit(benchmark::kMillisecond);

void BM_ChapterMapIdleFrame(benchmark::State& state) {
    World world;
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    if (world.Build() < 0) {
        state.SkipWithError("the map never showed");
        return;
    }
    world.eng.RunFrames(60, kStep);
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.eng.RunFrame(kStep);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    bench::ReportP99(state, micros);
}
BENCHMARK(BM_ChapterMapIdleFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
