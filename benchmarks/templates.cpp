// View templates: instantiating a 200-node template (the budget is 100 us per copy), and reading one (within 4x
// of the DOM parse of the same text).

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A popup-like tree of 200 nodes: a canvas root, 9 rows of 1 + 21 nodes (a row panel with a layout
// group, 7 cells of an icon, a caption and a button), and 1 scroll view node; every node has a rect
// transform and most a graphic.
std::string PopupTemplate() {
    std::string json = R"({"name": "BenchPopup", "components": {
        "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "Canvas": {"sortingOrder": 10}, "CanvasGroup": {"alpha": 1}, "Animation": {"clips": [
            {"name": "Open", "length": 0.3, "curves": [{"path": "", "property": "alpha", "keys": [[0, 0], [0.3, 1]]}]}]}},
      "children": [)";
    int nodes = 1;
    for (int row = 0; row < 9; ++row) {
        json += row ? "," : "";
        json +=
            R"({"name": "Row)" + std::to_string(row) + R"(", "components": {"RectTransform": {"sizeDelta": [600, 80]},
                    "HorizontalLayoutGroup": {"spacing": 4, "padding": {"left": 8, "right": 8}}}, "children": [)";
        ++nodes;
        for (int cell = 0; cell < 7; ++cell) {
            json += cell ? "," : "";
            json += R"({"name": "Cell)" + std::to_string(cell) + R"(", "components": {
                "RectTransform": {"sizeDelta": [80, 80]}, "Image": {"sprite": "Assets/Bundles/Sprite/Slot.png"},
                "Button": {"onClick": {"handler": "OnClickCell", "arg": )" +
                    std::to_string(cell) + R"(}}}, "children": [
              {"name": "Icon", "components": {"RectTransform": {"sizeDelta": [64, 64]},
                "Image": {"sprite": {"atlas": "Assets/Bundles/Sprite/Icons.spriteatlas", "name": "Gold"}}}},
              {"name": "Count", "components": {"RectTransform": {"anchoredPosition": [0, -30]},
                "Text": {"text": "x10", "fontSize": 18, "alignment": "LowerRight"}}}]})";
            nodes += 3;
        }
        json += "]}";
    }
    json +=
        R"(,{"name": "Scroll", "components": {"RectTransform": {}, "ScrollRect": {"content": "Row0", "horizontal": false}}}]})";
    ++nodes;
    if (nodes != 200) {
        throw std::logic_error("the benchmark template must have 200 nodes");
    }
    return json;
}

void BM_Instantiate200NodeTemplate(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    auto parsed = engine::ViewTemplate::Parse(PopupTemplate(), "UI/BenchPopup", "bench");
    if (!parsed) {
        state.SkipWithError(parsed.ErrorText().c_str());
        return;
    }
    const auto& viewTemplate = parsed.Value();
    engine::SceneObject* parent = engine::SceneObject::Create("Pool");
    for (auto _ : state) {
        engine::SceneObject* copy = viewTemplate->Instantiate(parent);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        engine::Object::DestroyImmediate(copy);
        state.ResumeTiming();
    }
    state.counters["nodes"] = viewTemplate->NodeCount();
    state.SetItemsProcessed(state.iterations() * viewTemplate->NodeCount());
}
BENCHMARK(BM_Instantiate200NodeTemplate)->Unit(benchmark::kMicrosecond);

// Templates read are kept, and destroyed in batches with the clock stopped: the reading is timed, not the
// freeing of what was read (BM_Destroy200NodeTemplate times that).
constexpr size_t kKeptTemplates = 64;

// Times `parse` of the template text, keeping what it read so that freeing it falls outside the timing.
template <class Parse> void TimeReads(benchmark::State& state, Parse parse) {
    engine::Log::SetStderr(false);
    const std::string json = PopupTemplate();
    std::vector<std::shared_ptr<const engine::ViewTemplate>> kept;
    kept.reserve(kKeptTemplates);
    for (auto _ : state) {
        auto parsed = parse(json);
        if (!parsed) {
            state.SkipWithError(parsed.ErrorText().c_str());
            break;
        }
        kept.push_back(std::move(parsed).Value());
        if (kept.size() == kKeptTemplates) {
            state.PauseTiming();
            kept.clear();
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(json.size()));
}

void BM_Read200NodeTemplate(benchmark::State& state) {
    TimeReads(state,
              [](const std::string& json) { return engine::ViewTemplate::Parse(json, "UI/BenchPopup", "bench"); });
}
BENCHMARK(BM_Read200NodeTemplate)->Unit(benchmark::kMicrosecond);

// Freeing a read template: its nodes, prototypes and links.
void BM_Destroy200NodeTemplate(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const std::string json = PopupTemplate();
    std::vector<std::shared_ptr<const engine::ViewTemplate>> kept;
    kept.reserve(kKeptTemplates);
    for (auto _ : state) {
        if (kept.empty()) {
            state.PauseTiming();
            for (size_t i = 0; i < kKeptTemplates; ++i) {
                auto parsed = engine::ViewTemplate::Parse(json, "UI/BenchPopup", "bench");
                if (!parsed) {
                    state.SkipWithError(parsed.ErrorText().c_str());
                    return;
                }
                kept.push_back(std::move(parsed).Value());
            }
            state.ResumeTiming();
        }
        kept.pop_back();
    }
}
BENCHMARK(BM_Destroy200NodeTemplate)->Unit(benchmark::kMicrosecond);

// The same read through an nlohmann tree of the text, the way templates were read before.
void BM_Read200NodeTemplateThroughTree(benchmark::State& state) {
    TimeReads(state, [](const std::string& json) {
        return engine::ViewTemplate::ParseThroughTree(json, "UI/BenchPopup", "bench");
    });
}
BENCHMARK(BM_Read200NodeTemplateThroughTree)->Unit(benchmark::kMicrosecond);

// simdjson's DOM parse of the same template text (padded beforehand): the limit the reader is measured against.
void BM_DomParse200NodeTemplate(benchmark::State& state) {
    const std::string json = PopupTemplate();
    const simdjson::padded_string padded(json);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root)) {
            state.SkipWithError("the template did not parse");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(json.size()));
}
BENCHMARK(BM_DomParse200NodeTemplate)->Unit(benchmark::kMicrosecond);

} // namespace
