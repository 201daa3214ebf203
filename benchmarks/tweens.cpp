// Cost of advancing running tweens by one frame. Budget: 1,000 tweens in under 0.2 ms.

#include "engine/tween/Tweens.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// `count` endless yoyo tweens: moves, scales and fades-by-value in equal parts, each on its own node.
void StartTweens(int count) {
    for (int i = 0; i < count; ++i) {
        auto* node = engine::SceneObject::Create("Node");
        auto* transform = node->AddComponent<engine::Transform>();
        engine::Tween tween;
        switch (i % 3) {
        case 0:
            tween = engine::Tweens::LocalMove(transform, {100.0f + i, 50, 0}, 1.0f + 0.001f * i);
            break;
        case 1:
            tween = engine::Tweens::Scale(transform, 2.0f, 0.5f + 0.001f * i);
            break;
        default:
            tween = engine::Tweens::LocalRotateZ(transform, 90, 0.75f + 0.001f * i);
            break;
        }
        tween.SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

// The tween manager's own pass, as the frame's animation phase runs it.
void BM_AdvanceRunningTweens(benchmark::State& state) {
    engine::Engine eng;
    const int count = static_cast<int>(state.range(0));
    StartTweens(count);
    auto& manager = engine::TweenManager::Current();
    manager.Update(0, 0); // first frame: start values read
    for (auto _ : state) {
        manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    state.counters["tweens"] = static_cast<double>(manager.ActiveCount());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AdvanceRunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole engine frame with those tweens (the rest of the frame is nearly empty).
void BM_FrameWithRunningTweens(benchmark::State& state) {
    engine::Engine eng;
    const int count = static_cast<int>(state.range(0));
    StartTweens(count);
    eng.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        eng.RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
