// The console's log view, headless, from the window's template: 10,000 lines written at once, then 600 frames at
// 60 a second that each add 20 lines, following the bottom (auto-scroll) until a drag takes the log to its top
// halfway. Reported: the time of the 10,000 writes, and the mean and 99th percentile of a frame (its 20 writes and
// the whole engine frame: the list growing, refilling and damping its position), each beside its budget (writes under
// 20 ms, mean under 1 ms, P99 under 2 ms) and "budgets_met" 1 when all three hold, 0 otherwise. Developer builds only:
// time it in a Release "Local" build (README).

#include "game/devconsole/DebugOverlays.h"
#include "game/devconsole/UIConsole.h"
#include "game/devconsole/UIConsoleDisplay.h"
#include "game/devconsole/UIInitSceneObject.h"

#include "ui/InfiniteScroll.h"
#include "ui/UiWidgetReaders.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFirstLines = 10000;
constexpr int kFrames = 600;
constexpr int kLinesPerFrame = 20;
constexpr float kStep = 1.0f / 60.0f;
constexpr double kBudgetWritesMs = 20;
constexpr double kBudgetMeanMs = 1;
constexpr double kBudgetP99Ms = 2;

double Milliseconds(Clock::duration elapsed) {
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

void BM_ConsoleLogView(benchmark::State& state) {
    engine::Log::SetEnabled(false); // the view is written directly; no log line should cost anything here
    std::vector<std::string> lines;
    for (int i = 0; i < kFirstLines + kFrames * kLinesPerFrame; ++i) {
        lines.push_back("[net] Response : {\"Id\":\"Qorvel.LocalResponse.CheatAddItem\",\"line\":" + std::to_string(i) +
                        "}");
    }
    double writesMs = 0;
    std::vector<double> frameMs;
    std::string wrong;
    for (auto _ : state) {
        engine::Engine eng;
        engine::EventSystem events;
        engine::AssetCatalog catalog;
        catalog.SetAssetRoot(QORVEL_SOURCE_DIR "/assets");
        RegisterUiWidgetReaders();
        engine::SceneObject* canvas = DC::UIInitSceneObject::CreateConsoleCanvas();
        canvas->GetComponentInChildren<DC::UIDebugObject>(true)->Toggle();
        auto* view = canvas->GetComponentInChildren<DC::UIConsoleDisplay>(true);
        eng.RunFrames(2, kStep);

        const Clock::time_point writesStart = Clock::now();
        for (int i = 0; i < kFirstLines; ++i) {
            view->Write(lines[static_cast<std::size_t>(i)]);
        }
        writesMs = Milliseconds(Clock::now() - writesStart);

        view->MoveToBottom();
        engine::ScrollRect* scroll = view->LogScrollRect;
        const engine::Rect area = scroll->ViewRect()->WorldRect();
        const engine::Vector2 middle{area.x + area.width / 2, area.y + area.height / 2};
        frameMs.clear();
        std::size_t next = kFirstLines;
        for (int frame = 0; frame < kFrames; ++frame) {
            // A frame's lines arrive during it, so their writes are part of the frame.
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < kLinesPerFrame; ++i) {
                view->Write(lines[next++]);
            }
            // Halfway, a drag of several frames pulls the log down to show its top.
            if (frame == kFrames / 2) {
                events.PointerDown(middle);
            } else if (frame > kFrames / 2 && frame <= kFrames / 2 + 10) {
                events.PointerMove({middle.x, middle.y - 400.0f * static_cast<float>(frame - kFrames / 2)});
            } else if (frame == kFrames / 2 + 11) {
                events.PointerUp({middle.x, middle.y - 4400.0f});
            } else if (frame == kFrames / 2 + 12) {
                // The release places the log where the drag left it: the top is set once the drag has ended.
                scroll->SetVerticalNormalizedPosition(1);
            }
            eng.RunFrame(kStep);
            frameMs.push_back(Milliseconds(Clock::now() - start));
        }
        // Timings of a view that lost lines or never moved would say nothing.
        if (view->Scroll->ItemCount() != static_cast<int>(view->LogList().size()) || view->LogList().size() < next) {
            wrong = "the log view does not hold every line written";
        } else if (scroll->VerticalNormalizedPosition() < 0.5f) {
            wrong = "the drag did not take the log to its top";
        }
        engine::DestroyImmediate(canvas);
    }
    engine::Log::SetEnabled(true);
    if (!wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double ms : frameMs) {
        sum += ms;
    }
    const double meanMs = sum / static_cast<double>(frameMs.size());
    const double p99Ms = sorted[static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
    state.counters["writes_10000_ms"] = writesMs;
    state.counters["frame_mean_ms"] = meanMs;
    state.counters["frame_p99_ms"] = p99Ms;
    state.counters["budget_writes_ms"] = kBudgetWritesMs;
    state.counters["budget_mean_ms"] = kBudgetMeanMs;
    state.counters["budget_p99_ms"] = kBudgetP99Ms;
    state.counters["budgets_met"] =
        writesMs < kBudgetWritesMs && meanMs < kBudgetMeanMs && p99Ms < kBudgetP99Ms ? 1.0 : 0.0;
}

BENCHMARK(BM_ConsoleLogView)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
