// The run's top bar in a battle frame, headless: the five-monster battle frame (the monsters' intentions redrawn,
// ten card views in the hand, the turn banner looping) with the bar up, eight snack slots, the single clock ticking
// and a badge count running; and the bar's frame alone (its own share). Each reports the mean, and P99 as a
// counter, in microseconds.

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "data/Table.h"
#include "data/TableRegistry.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableSkill.h"
#include "data/tables/TableSymbol.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "game/cards/DeckListPopup.h"
#include "game/cards/Hud_Battle.h"
#include "game/cards/SkillCardInfo.h"
#include "state/ClientGlobalData.h"
#include "ui/StringHelper.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

#include "support/BattleWorld.h"
#include "support/GameWorld.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Four snacks, one with two keywords.
constexpr const char* kSnacks = R"j([
  {"Id":"SN_1","BuffType":"버프","Name":"n1","Desc":"d","Value":"5","Grade":1,"Reset":"없음","Symbol":"SYM_A;SYM_B"},
  {"Id":"SN_2","BuffType":"버프","Name":"n2","Desc":"d","Value":"8","Grade":2,"Reset":"배틀종료시-1"},
  {"Id":"SN_3","BuffType":"디버프","Name":"n3","Desc":"d","Value":"3","Grade":0,"Reset":"없음"},
  {"Id":"SN_4","BuffType":"시즌","Name":"n4","Desc":"d","Value":"2","Grade":3,"Reset":"없음"}])j";

// Eight snacks of kSnacks added to the run, some counting down.
void AddSnacks(Qorvel::InGameInfo& run) {
    // The eight entries go through SN_1 to SN_4 twice, with index unique and RemainTurnCount
    // cycling through -1, 0 and 1. For i = 5 that gives index 6, SN_2 and a count of 1.
    for (int i = 0; i < 8; ++i) {
        Qorvel::UserInstanceBuffInfo snack;
        snack.index = i + 1;
        snack.InstanceBuffId = fmt::format("SN_{}", 1 + i % 4);
        snack.RemainTurnCount = i % 3 - 1;
        run.UserInstanceBuffList.push_back(snack);
    }
}

// 40 cards, four snacks (one with two keywords) and a run holding the deck and eight snacks.
class BarTables {
public:
    // Sets up the global state the bar reads: tables, string source, settings and the current run.
    // All of it outlives this object unless the destructor takes it back, so anything added here
    // needs its counterpart there.
    BarTables() {
        _folder = std::filesystem::temp_directory_path() / fmt::format("qorvel_bench_bar_{}", ::getpid());
        std::filesystem::create_directories(_folder);
        std::string skills = "[";
        for (int i = 0; i < 40; ++i) {
            // Doubled braces are literal ones in the format text. Card 6 becomes B_6 with cost 6 %
            // 4 = 2 and an attack value of 5 + 6 = 11.
            skills += fmt::format(R"j({}{{"Id":"B_{}","CharacterId":1,"Grade":1,"Cost":{},"skillType":"공격",)j"
                                  R"j("SkillExprGrade_1":"효과: 일반공격({})&카드드로우(1)"}})j",
                                  i ? "," : "", i, i % 4, 5 + i);
        }
        Write("Skill.json", skills + "]");
        // These Ids are the ones that SN_1 names in its Symbol cell.
        Write("Symbol.json", R"([{"Id":"SYM_A","Name":"a","Desc":"b"},{"Id":"SYM_B","Name":"c","Desc":"d"}])");
        Write("InstanceBuff.json", kSnacks);
        Table::SetTablePath(_folder);
        Table::SetLanguageSource([] { return Define::LangType::KR; });
        for (const TableClass* entry : {TableRegistry::Find<TableSkill>(), TableRegistry::Find<TableSymbol>(),
                                        TableRegistry::Find<TableInstanceBuff>()}) {
            Table::Load(*entry);
        }
        // The source captures this object and returns views into _strings, so it must be replaced
        // before the object is gone.
        StringHelper::SetSource({[] { return true; },
                                 [this](std::string_view key) -> std::optional<std::string_view> {
                                     auto it = _strings.find(std::string(key));
                                     return it == _strings.end() ? std::nullopt
                                                                 : std::optional<std::string_view>(it->second);
                                 }});
        engine::Settings::OpenCurrent(_folder / "settings.db");
        auto profile = std::make_shared<Qorvel::UserInfo>();
        auto run = std::make_shared<Qorvel::InGameInfo>();
        run->GameType = Define::GameType::Single;
        run->MaxHP = 80;
        run->CurHP = 50;
        for (int i = 0; i < 40; ++i) {
            Qorvel::Skill_UserInfo card;
            card.InstanceId = i;
            // The deck refers to the skills written above by Id, so both loops must cover the same
            // 40 numbers.
            card.SkillId = fmt::format("B_{}", i);
            run->UserDeckList.push_back(card);
        }
        AddSnacks(*run);
        ClientGlobalData::Instance()->UserInfo = profile;
        ClientGlobalData::Instance()->InGameInfo = run;
    }
    ~BarTables() {
        ClientGlobalData::Instance()->UserInfo.reset();
        ClientGlobalData::Instance()->InGameInfo.reset();
        // The settings file lies in the folder, so it is closed before the folder is removed.
        engine::Settings::CloseCurrent();
        StringHelper::SetSource({});
        Table::SetTablePath({});
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

private:
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // table loads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(_folder / name) << text; }
    std::filesystem::path _folder;
    std::map<std::string, std::string> _strings;
};

using bench::LoadView;

using bench::ReportP99;

// OpenBar registers and CloseBar destroys exactly these keys, and each key is also the name of the
// view loaded for its pool.
const std::vector<std::string> kBarPools = {"Hud_Battle", "Hud_Battle_InstanceBuff_Item", "InstanceBuff_Symbol"};

// The bar pushed and set up over the held run, its pools registered; null when it cannot be had.
Hud_Battle* OpenBar() {
    RegisterHudBattleViews();
    for (const std::string& key : kBarPools) {
        GlobalPoolManager::Get()->RegisterSceneObjectPool(key, LoadView(key), 1);
    }
    Hud_Battle* bar = UIManager::Instance()->PushHud<Hud_Battle>();
    if (bar) {
        bar->Setup(true);
    }
    // On null the pools are already registered, so the caller still has to call CloseBar.
    return bar;
}

// Accepts null, and destroys the pools in either case. The bar is released first, while its pools
// still exist.
void CloseBar(Hud_Battle* bar) {
    if (bar) {
        bar->Release();
    }
    for (const std::string& key : kBarPools) {
        GlobalPoolManager::Get()->Destroy(key);
    }
}

// Frames with a 1 s badge count running most of the time; `beforeFrame` is the rest of the frame's own work.
template <class BeforeFrame>
void RunFrames(benchmark::State& state, engine::Engine& eng, Hud_Battle* bar, BeforeFrame beforeFrame) {
    // Each frame is timed by hand because a percentile needs the single samples, not only the
    // total the benchmark keeps. The bar must not be null here.
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Sixty frames of 1/60 s make one second of engine time. The target moves from 100 at
        // frame 0 to 160 at frame 60, so each call has a new number to count to.
        if (frame % 60 == 0) {
            bar->SetBadge(100 + frame, true);
        }
        beforeFrame();
        eng.RunFrame(1.0f / 60.0f);
        // The duration is computed before push_back runs, so growing the vector does not show up
        // in a sample.
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++frame;
    }
    ReportP99(state, micros);
}

void BM_BattleFrameWithTopBar(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    bench::FiveMonsterBattle world(eng);
    if (!world.Battle()) {
        state.SkipWithError("no battle page");
        return;
    }
    // The snack table is added before the run receives snacks that refer to its rows.
    world.AddTable("InstanceBuff.json", kSnacks, *TableRegistry::Find<TableInstanceBuff>());
    const std::filesystem::path settings =
        std::filesystem::temp_directory_path() / fmt::format("qorvel_bench_bar_settings_{}.db", ::getpid());
    engine::Settings::OpenCurrent(settings);
    // A reference to the run that the battle world already placed in the global data, so these
    // changes are what the bar sees.
    Qorvel::InGameInfo& run = *ClientGlobalData::Instance()->InGameInfo;
    run.GameType = Define::GameType::Single;
    run.MaxHP = 80;
    run.CurHP = 50;
    AddSnacks(run);
    Hud_Battle* bar = OpenBar();
    if (!bar) {
        state.SkipWithError("no top bar");
    } else {
        // Half a second of frames runs unmeasured, to keep the first frames after setup out of the
        // samples.
        eng.RunFrames(30, 1.0f / 60.0f);
        RunFrames(state, eng, bar, [&world] { world.BeforeFrame(); });
    }
    // Reached with or without a bar, since the pools and the settings file need cleaning up either
    // way; the file is closed before it is removed.
    CloseBar(bar);
    engine::Settings::CloseCurrent();
    std::error_code ignored;
    std::filesystem::remove(settings, ignored);
}
// The fixed count gives P99 2000 samples, so about 20 frames lie above it, and the badge is set 34
// times, at frames 0 to 1980.
BENCHMARK(BM_BattleFrameWithTopBar)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_TopBarFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    // Declared after the engine, so it is destroyed first and gives back the global state while
    // the engine still exists.
    BarTables tables;
    RegisterUIFrameViews();
    UIRoot::Create();
    Hud_Battle* bar = OpenBar();
    if (!bar) {
        state.SkipWithError("no top bar");
    } else {
        eng.RunFrames(30, 1.0f / 60.0f);
        // Nothing is added to the frame, so the samples cover the engine's frame with the bar and
        // the badge calls.
        RunFrames(state, eng, bar, [] {});
    }
    CloseBar(bar);
}
BENCHMARK(BM_TopBarFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
