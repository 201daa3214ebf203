// Frame-loop costs of the engine core: routine resumes and a frame over a large tree.

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

#include <benchmark/benchmark.h>

namespace {

engine::Routine CoTick(long& counter) {
    for (;;) {
        counter++;
        co_await engine::NextFrame();
    }
}

// 10,000 routines each awaiting the next frame; items/s is routine resumes per second.
void BM_RoutineResumes(benchmark::State& state) {
    engine::Engine eng;
    const int routines = static_cast<int>(state.range(0));
    long counter = 0;
    for (int i = 0; i < routines; ++i) {
        eng.StartRoutine(CoTick(counter));
    }
    for (auto _ : state) {
        eng.RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * routines);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_RoutineResumes)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Spinner : public engine::Component {
public:
    float Angle = 0;

protected:
    void Update() override { Angle += 0.5f; }
};

// One frame over a 10,000-object tree of which 2,000 objects have a component with Update.
void BM_FrameOverLargeTree(benchmark::State& state) {
    engine::Engine eng;
    engine::SceneObject* root = engine::SceneObject::Create("Root");
    std::vector<engine::SceneObject*> level{root};
    int made = 1;
    // A tree ten wide per level, filled breadth first.
    for (size_t i = 0; made < 10000; ++i) {
        engine::SceneObject* parent = level[i];
        for (int c = 0; c < 10 && made < 10000; ++c, ++made) {
            engine::SceneObject* child = engine::SceneObject::Create("Node", parent);
            level.push_back(child);
            if (made % 5 == 0) {
                child->AddComponent<Spinner>();
            }
        }
    }
    eng.RunFrame(1.0f / 60.0f); // Start everything
    for (auto _ : state) {
        eng.RunFrame(1.0f / 60.0f);
    }
    state.counters["objects"] = static_cast<double>(made);
    state.counters["updating"] = static_cast<double>(eng.FindObjectsOfType<Spinner>().size());
}
BENCHMARK(BM_FrameOverLargeTree)->Unit(benchmark::kMicrosecond);

} // namespace
