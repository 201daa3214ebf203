#pragma once
// What the benchmarks that drive the game layer share: the design tables and view templates read from the source
// tree (QORVEL_SOURCE_DIR), a held run's cards and snacks, and the P99 of per-frame timings.

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIRoot.h"
#include "app/views/MessageBoxViews.h"
#include "data/AppFrameSourceBinding.h"
#include "data/StringSourceBinding.h"
#include "data/Table.h"
#include "data/TableRegistry.h"
#include "state/ClientGlobalData.h"

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Screen.h"
#include "state/records/InGameInfo.h"
#include "state/records/Skill_UserInfo.h"
#include "state/records/UserInfo.h"
#include "state/records/UserInstanceBuffInfo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace bench {

// The design tables of these classes, read from "design/ExcelJson" in Korean.
inline void LoadDesignTables(std::initializer_list<const TableClass*> classes) {
    Table::SetTablePath(std::string(QORVEL_SOURCE_DIR) + "/design/ExcelJson");
    Table::SetLanguageSource([] { return Define::LangType::KR; });
    for (const TableClass* entry : classes) {
        Table::Load(*entry);
    }
}

// The template "assets/views/<key>.json"; null when it cannot be read.
inline std::shared_ptr<const engine::ViewTemplate> LoadView(const std::string& key) {
    auto loaded = engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
    return loaded ? loaded.Value() : nullptr;
}

// A headless client on every design table, for a benchmark's world (declared after its engine): the log kept off
// stderr, settings in a scratch folder of its own that goes with it, a 1920x1080 screen, the tables in Korean, the
// string and frame sources bound and the frame and message-box views registered.
struct DesignClient {
    explicit DesignClient(const std::string& name)
        : scratch(std::filesystem::temp_directory_path() /
                  ("qorvel_bench_" + name + "_" + std::to_string(::getpid()))) {
        engine::Log::SetStderr(false);
        std::filesystem::create_directories(scratch);
        engine::Settings::OpenCurrent(scratch / "settings.db");
        engine::Screen::SetSize(1920, 1080);
        Table::SetTablePath(std::filesystem::path(QORVEL_SOURCE_DIR) / "design" / "ExcelJson");
        Table::SetLanguageSource([] { return Define::LangType::KR; });
        for (const TableClass* entry : TableRegistry::Classes()) {
            Table::Load(*entry);
        }
        BindStringSource();
        BindAppFrameSources();
        RegisterUIFrameViews();
        RegisterMessageBoxViews();
    }
    ~DesignClient() {
        engine::Settings::CloseCurrent();
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    DesignClient(const DesignClient&) = delete;
    DesignClient& operator=(const DesignClient&) = delete;

    std::filesystem::path scratch;
};

// A pool of one copy for each of these templates: "no template <key>" for the first that cannot be read, else empty.
inline std::string PoolTemplates(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        auto view = LoadView(key);
        if (!view) {
            return "no template " + key;
        }
        GlobalPoolManager::Get()->RegisterSceneObjectPool(key, view, 1);
    }
    return {};
}

// A pool of one copy for each of these templates.
inline void RegisterViewPools(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        GlobalPoolManager::Get()->RegisterSceneObjectPool(key, LoadView(key), 1);
    }
}

// `count` cards appended to the run's deck, their skills cycling through `ids`, instance ids from 1.
inline void AddCards(Qorvel::InGameInfo& run, std::initializer_list<const char*> ids, int count) {
    const std::vector<const char*> skills(ids);
    for (int i = 0; i < count; ++i) {
        Qorvel::Skill_UserInfo card;
        card.InstanceId = i + 1;
        card.SkillId = skills[static_cast<std::size_t>(i) % skills.size()];
        run.UserDeckList.push_back(card);
    }
}

// `count` snacks of the design rows appended to the run, a power and a heal snack in turn, indexes from 1.
inline void AddSnacks(Qorvel::InGameInfo& run, int count) {
    for (int i = 0; i < count; ++i) {
        Qorvel::UserInstanceBuffInfo snack;
        snack.index = i + 1;
        snack.InstanceBuffId = i % 2 ? "snack_heal_1" : "snack_power_1";
        run.UserInstanceBuffList.push_back(snack);
    }
}

// Drops the held player and run and the table path, as a benchmark's world leaves them.
inline void ReleaseHeldState() {
    ClientGlobalData::Instance()->InGameInfo.reset();
    ClientGlobalData::Instance()->UserInfo.reset();
    Table::SetTablePath({});
}

// Sorts the timings and reports their 99th percentile as the counter "p99_us".
inline void ReportP99(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}

} // namespace bench
