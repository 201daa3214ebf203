// The chapter selection with 20 chapter cards, headless, on the design tables plus 17 extra chapter groups: a
// fling every two seconds that the carousel slows down and then snaps to the nearest card. BM_ChapterSelectFrame
// times whole frames (mean, and P99 as a counter, in microseconds); BM_CarouselUpdate times the carousel's own
// step alone, once per frame, in the same motion.

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "app/views/MessageBoxViews.h"
#include "data/AppFrameSourceBinding.h"
#include "data/StringSourceBinding.h"
#include "data/Table.h"
#include "data/TableRegistry.h"
#include "game/lobby/home/LobbyViews.h"
#include "game/run/RunHandlers.h"
#include "game/run/SingleMode_Root.h"
#include "state/ClientGlobalData.h"
#include "ui/TimeManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Each key does double duty: it names the template file under assets/views and the pool registered
// for it. The World constructor registers from this list and the destructor destroys from it, so a
// view added here is also cleaned up.
const std::vector<std::string> kViews = {
    "SingleMode_ChapterInfo_List", "SingleMode_Chapter_Title", "Hud_Lobby",        "Common_OK_Popup",
    "Common_System_Popup",         "Common_Lock_Popup",        "WaitingLockPacket"};
constexpr float kStep = 1.0f / 60.0f;
// Counted in frames: 120 steps of 1/60 s are two seconds of simulated time, whatever the real
// frame takes.
constexpr int kFlingEvery = 120;

// The design folder copied with 17 more single chapter groups (10 .. 26).
std::filesystem::path TablesWithTwentyGroups(const std::filesystem::path& folder) {
    // The design folder has to hold plain files only, since copy_file throws on a directory entry.
    const std::filesystem::path design = std::filesystem::path(QORVEL_SOURCE_DIR) / "design" / "ExcelJson";
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(design)) {
        // Without overwrite_existing, copy_file throws when the target exists, for instance when a
        // folder of the same name was left behind.
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The extra rows get a file of their own beside the copies. The stream is closed when the
    // function returns, so the file is complete before the caller passes the folder on to Table.
    std::ofstream extra(folder / "Chapter_CommonSetting_9.json");
    extra << "[";
    // Ids follow from the group: group 10 gets 1001 and group 26 gets 2601. The doubled braces are
    // fmt's escape for a single one, and the comma goes before each row but the first to keep the
    // array valid JSON.
    for (int group = 10; group < 27; ++group) {
        extra << (group == 10 ? "" : ",")
              << fmt::format(R"({{"Id": {}, "ChapterGroup": {}, "NightmareGrade": 0, "ChapterState": "싱글", )"
                             R"("Open_Condition": "없음", "Chapter_Name": "챕터_이름_101", "Stamina": 5, )"
                             R"("Image": "chapter_01", "NightmareInfoString": "챕터_난이도설명_0"}})",
                             group * 100 + 1, group);
    }
    extra << "]";
    return folder;
}

// The world both benchmarks run in. Callers must check error before they touch page, which stays
// null when set-up stops early. The engine is the first member, so it is destroyed last, after the
// destructor body has taken down the pools.
struct World {
    engine::Engine eng;
    std::filesystem::path scratch;
    SingleMode_Root* page = nullptr;
    std::string error;

    // Failures are stored in error and end the constructor with a plain return. The object then
    // counts as constructed, so the destructor still runs and cleans up whatever was set up.
    World() {
        engine::Log::SetStderr(false);
        // The process id keeps two runs at the same time from sharing settings and tables.
        scratch = std::filesystem::temp_directory_path() / ("qorvel_bench_run_start_" + std::to_string(::getpid()));
        engine::Settings::OpenCurrent(scratch / "settings.db");
        engine::Screen::SetSize(1920, 1080);
        // The path and the language source are both set before the loop below loads the tables.
        Table::SetTablePath(TablesWithTwentyGroups(scratch / "tables"));
        Table::SetLanguageSource([] { return Define::LangType::KR; });
        for (const TableClass* entry : TableRegistry::Classes()) {
            Table::Load(*entry);
        }
        BindStringSource();
        BindAppFrameSources();
        RegisterUIFrameViews();
        RegisterMessageBoxViews();
        RegisterLobbyViews();
        RegisterRunViews();
        RegisterRunStartViews();
        UIRoot::Create();
        for (const std::string& key : kViews) {
            auto loaded =
                engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
            if (!loaded) {
                error = loaded.ErrorText();
                return;
            }
            GlobalPoolManager::Get()->RegisterSceneObjectPool(key, loaded.Value(), 1);
        }
        // A fixed clock keeps runs comparable. It is set before the profile is filled, because the
        // stamina charge time is read from TimeManager.
        TimeManager::SetUTCStandard(TimeManager::ToUTCTime(std::string_view("2026-12-26 12:00:00")));
        auto profile = std::make_shared<Qorvel::UserInfo>();
        profile->CurrentCharacterId = 1;
        profile->CharacterList = std::vector<Qorvel::UserCharacter>{{1, 1, "스킨_1_01"}};
        profile->TutorialList.push_back({"1"});
        profile->ClearChapterList = std::vector<Qorvel::ChapterClearInfo>{{1000, true}, {1001, true}, {101, true}};
        profile->Stamina = 60;
        profile->StaminaLastChargeTime = TimeManager::GetCurrentDateTime();
        // The profile is published before the page is pushed and set up, so it is in place for
        // both.
        ClientGlobalData::Instance()->UserInfo = profile;
        page = UIManager::Instance()->Push<SingleMode_Root>();
        if (!page) {
            error = "no chapter selection";
            return;
        }
        page->Setup();
        // One simulated second, 60 steps of 1/60 s, passes here so that opening the page stays out
        // of the samples.
        eng.RunFrames(60, kStep);
        // 17 groups are written above, so three must come from the design tables. If that number
        // changes, the benchmark is skipped with a message instead of timing a list of another
        // size.
        if (page->ChapterList().size() != 20) {
            error = fmt::format("{} cards instead of 20", page->ChapterList().size());
        }
    }
    ~World() {
        for (const std::string& key : kViews) {
            GlobalPoolManager::Get()->Destroy(key);
        }
        // The settings database lies inside scratch, so it is closed before the folder is removed.
        engine::Settings::CloseCurrent();
        Table::SetTablePath({});
        // The error_code overload reports a failed removal instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    // A fling to the other end every two seconds; the carousel slows down and snaps in between.
    void Fling(int frame) {
        // Frames 0, 240 and 480 push with -6000, frames 120 and 360 with +6000. On other frames
        // the velocity is left alone, so the slowing down and the snap run undisturbed.
        if (frame % kFlingEvery == 0) {
            const float direction = (frame / kFlingEvery) % 2 == 0 ? -1.0f : 1.0f;
            page->_ScrollRect->SetVelocity({direction * 6000.0f, 0});
        }
    }
};

// Sorts the caller's samples in place, so their frame order is lost. With 2400 samples the index
// is 2400 * 99 / 100 = 2376, which leaves 23 slower ones above it; with none, no counter is set.
void Report(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}

void BM_ChapterSelectFrame(benchmark::State& state) {
    World world;
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        // The fling comes before the clock starts, so it is missing from the P99 samples but
        // counts towards the library's own mean.
        world.Fling(frame++);
        const auto start = std::chrono::steady_clock::now();
        world.eng.RunFrame(kStep);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    Report(state, micros);
}
// 2400 frames hold 20 flings, ten each way. The fixed count gives every run the same motion and
// the same number of samples.
BENCHMARK(BM_ChapterSelectFrame)->Unit(benchmark::kMicrosecond)->Iterations(2400);

void BM_CarouselUpdate(benchmark::State& state) {
    World world;
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    // The page's own Update is the carousel's step: with the page disabled the frame moves the scroll view only,
    // and the timed call is the one step of that frame.
    world.page->SetEnabled(false);
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        // The frame runs with the library's timer paused, so neither the mean nor the samples
        // include it. The mean still covers the clock reads and the push_back; the samples hold
        // little more than the call.
        state.PauseTiming();
        world.Fling(frame++);
        world.eng.RunFrame(kStep);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        world.page->UpdateCarousel();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    world.page->SetEnabled(true);
    Report(state, micros);
}
BENCHMARK(BM_CarouselUpdate)->Unit(benchmark::kMicrosecond)->Iterations(2400);

} // namespace
