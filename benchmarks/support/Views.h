#pragma once
// What the benchmarks that drive the game layer share: the design tables and view templates read from the source
// tree (QORVEL_SOURCE_DIR) and the P99 of per-frame timings.

#include "data/Table.h"
#include "data/TableRegistry.h"

#include "engine/assets/ViewTemplate.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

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

// Sorts the timings and reports their 99th percentile as the counter "p99_us".
inline void ReportP99(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}

} // namespace bench
