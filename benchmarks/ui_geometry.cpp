// UI geometry costs the input and layout passes pay every frame: hit-testing rectangles of a large
// tree whose transforms did not change, and rebuilding the layout of a long list.

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

engine::RectTransform* Box(engine::SceneObject* parent, engine::Vector2 size, engine::Vector2 pos) {
    auto* rt = engine::SceneObject::Create("Node", parent)->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// 2,000 nodes: 40 panels of 49 children under a screen canvas; every node is tested once.
void BM_HitTest2000Nodes(benchmark::State& state) {
    engine::Engine eng;
    auto* root = engine::SceneObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    std::vector<engine::RectTransform*> nodes;
    for (int p = 0; p < 40; ++p) {
        auto* panel = Box(root, {400, 400}, {static_cast<float>(p * 10), 0});
        nodes.push_back(panel);
        for (int c = 0; c < 49; ++c) {
            nodes.push_back(Box(panel->Owner(), {50, 50}, {static_cast<float>(c), static_cast<float>(c)}));
        }
    }
    nodes.push_back(root->GetComponent<engine::RectTransform>());
    const engine::Vector2 point{960, 540};
    for (auto _ : state) {
        int hits = 0;
        for (const engine::RectTransform* rt : nodes) {
            hits += rt->ContainsWorldPoint(point) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(nodes.size()));
}
BENCHMARK(BM_HitTest2000Nodes)->Unit(benchmark::kMicrosecond);

// A 200-row column with a fitted height, rebuilt from scratch each time.
void BM_RebuildColumn200Rows(benchmark::State& state) {
    engine::Engine eng;
    auto* content = Box(nullptr, {600, 0}, {});
    content->Owner()->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(4);
    content->Owner()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 200; ++i) {
        Box(content->Owner(), {10, 10}, {})->Owner()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(80);
    }
    for (auto _ : state) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        benchmark::DoNotOptimize(content->SizeDelta());
    }
}
BENCHMARK(BM_RebuildColumn200Rows)->Unit(benchmark::kMicrosecond);

} // namespace
