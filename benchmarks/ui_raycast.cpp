// Pointer raycasts: every event the input phase handles asks for the topmost target under the
// pointer, over the whole UI tree of the loaded scenes.

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <benchmark/benchmark.h>

namespace {

engine::SceneObject* Box(engine::SceneObject* parent, engine::Vector2 size, engine::Vector2 pos, bool image) {
    auto* node = engine::SceneObject::Create("Node", parent);
    auto* rt = node->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    if (image) {
        node->AddComponent<engine::Image>();
    }
    return node;
}

// 2,000 nodes: 40 panels (a canvas group and a mask each) of 49 images under one receiving canvas,
// as a screen of lists would have; about half the images lie under the point.
engine::SceneObject* Build2000Nodes() {
    engine::Screen::SetSize(1920, 1080);
    auto* root = engine::SceneObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    for (int p = 0; p < 40; ++p) {
        auto* panel = Box(root, {1200, 800}, {static_cast<float>(p * 10), 0}, true);
        panel->AddComponent<engine::CanvasGroup>();
        panel->AddComponent<engine::RectMask>();
        for (int c = 0; c < 48; ++c) {
            Box(panel, {200, 200}, {static_cast<float>((c % 8) * 60 - 200), static_cast<float>((c / 8) * 60 - 150)},
                true);
        }
    }
    return root;
}

// What every pointer event asks: the topmost target.
void BM_Raycast2000Nodes(benchmark::State& state) {
    engine::Engine eng;
    Build2000Nodes();
    const engine::Vector2 point{960, 540};
    for (auto _ : state) {
        auto hit = engine::GraphicRaycaster::Raycast(point);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_Raycast2000Nodes)->Unit(benchmark::kMicrosecond);

// The first ray after the hierarchy changed (a flag flipped every iteration): only the changed panel is visited again.
void BM_RaycastAfterStructureChange(benchmark::State& state) {
    engine::Engine eng;
    engine::SceneObject* root = Build2000Nodes();
    auto* image = root->Child(0)->GetComponent<engine::Image>();
    const engine::Vector2 point{960, 540};
    for (auto _ : state) {
        image->SetRaycastTarget(!image->RaycastTarget());
        auto hit = engine::GraphicRaycaster::Raycast(point);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastAfterStructureChange)->Unit(benchmark::kMicrosecond);

// The first ray after something moved (a panel every iteration): the rectangles are read again.
void BM_RaycastAfterGeometryChange(benchmark::State& state) {
    engine::Engine eng;
    engine::SceneObject* root = Build2000Nodes();
    auto* rect = root->Child(0)->GetComponent<engine::RectTransform>();
    const engine::Vector2 point{960, 540};
    float x = 0;
    for (auto _ : state) {
        x = x == 0 ? 1.0f : 0.0f;
        rect->SetAnchoredPosition({x, 0});
        auto hit = engine::GraphicRaycaster::Raycast(point);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastAfterGeometryChange)->Unit(benchmark::kMicrosecond);

// Every hit, sorted.
void BM_RaycastAll2000Nodes(benchmark::State& state) {
    engine::Engine eng;
    Build2000Nodes();
    const engine::Vector2 point{960, 540};
    for (auto _ : state) {
        auto hits = engine::GraphicRaycaster::RaycastAll(point);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastAll2000Nodes)->Unit(benchmark::kMicrosecond);

} // namespace
