// Drawing a 500-node screen (400 images, 100 text labels) offscreen with the SDL backend.
// Reports the frame time and the glyph rasterisations per frame once the screen has been drawn once:
// an unchanged label costs none, and a changing score label none once its digits are cached.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/sdl/Backend.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <vector>

namespace {

// Engine is declared before Backend, which is created on it, so the backend is destroyed first.
// Labels holds plain pointers to the text components and deletes nothing.
struct Screen {
    engine::Engine Engine;
    std::unique_ptr<engine::sdl::Backend> Backend;
    std::vector<engine::Text*> Labels;

    // Must succeed before anything else is used: on false, Backend is still null and no node
    // exists.
    bool Open() {
        engine::Log::SetStderr(false);
        engine::sdl::BackendOptions options;
        options.Headless = true;
        options.Window.Width = 1920;
        options.Window.Height = 1080;
        auto backend = engine::sdl::Backend::Create(Engine, options);
        // A backend without a glyph cache counts as a failure too, because the benchmarks and
        // Report read Glyphs() without a check. Ok() is tested first so that Value() is reached
        // only on success.
        if (!backend.Ok() || !backend.Value()->Glyphs()) {
            return false;
        }
        Backend = std::move(backend).Value();

        engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        // The reference resolution equals the window size set above, so the layout numbers below
        // can be read as window pixels.
        canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1920, 1080});
        // 100 cells of 5 nodes: a frame, three icons and a label.
        for (int cell = 0; cell < 100; ++cell) {
            // Ten columns by ten rows. Cell 37 is column 7, row 3, at x 1340 and y 328; the last
            // cell ends at 1900 by 1064, inside the 1920 by 1080 window.
            const float x = static_cast<float>(cell % 10) * 190 + 10;
            const float y = static_cast<float>(cell / 10) * 106 + 10;
            engine::SceneObject* frame = Node(canvas, "Cell", x, y, 180, 100);
            frame->AddComponent<engine::Image>()->SetColor(engine::Color::FromBytes(46, 52, 64));
            for (int icon = 0; icon < 3; ++icon) {
                // Icons start at 6, 46 and 86, which leaves a gap of 6 between them. Their red
                // values are 94, 134 and 174, within a byte.
                auto* image = Node(frame, "Icon", 6 + icon * 40.0f, 60, 34, 34)->AddComponent<engine::Image>();
                image->SetColor(engine::Color::FromBytes(94 + icon * 40, 129, 172));
            }
            auto* label = Node(frame, "Label", 6, 6, 168, 48)->AddComponent<engine::Text>();
            label->SetFontSize(26);
            // The numbers 0 to 99 cover all ten digits at this size and colour, so the later score
            // changes need no new glyph.
            label->SetText(fmt::format("<color=#EBCB8B>{}</color> 점수 Score", cell));
            Labels.push_back(label);
        }
        Engine.RunFrame(1.0f / 60); // the first frame rasterises every glyph
        return true;
    }

    // Anchors and pivot are all zero, so x and y place the node's corner relative to the same
    // corner of its parent, and w and h are its full size.
    static engine::SceneObject* Node(engine::SceneObject* parent, const char* name, float x, float y, float w,
                                     float h) {
        engine::SceneObject* node = engine::SceneObject::Create(name, parent);
        auto* rect = node->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({w, h});
        return node;
    }
};

// Takes the count from before the loop, so only rasterisations made during the loop are reported.
// kAvgIterations divides the difference by the number of iterations.
void Report(benchmark::State& state, const Screen& screen, std::int64_t rasterisedBefore) {
    const auto rasterised = screen.Backend->Glyphs()->Rasterisations() - rasterisedBefore;
    state.counters["rasterisations/frame"] =
        benchmark::Counter(static_cast<double>(rasterised), benchmark::Counter::kAvgIterations);
    // Taken from the last frame drawn, not averaged over the run.
    state.counters["glyphs/frame"] = static_cast<double>(screen.Backend->Renderer().LastStats().Glyphs);
    // Written out by hand: 100 cells of 5 nodes, the canvas not counted. It has to change together
    // with the loops in Open.
    state.counters["nodes"] = 500;
}

void BM_DrawUnchangedScreen(benchmark::State& state) {
    Screen screen;
    if (!screen.Open()) {
        state.SkipWithError("the SDL backend or its font did not start");
        return;
    }
    // Read after Open has drawn its one frame, so the glyphs rasterised there are not charged to
    // the loop.
    const auto before = screen.Backend->Glyphs()->Rasterisations();
    for (auto _ : state) {
        screen.Engine.RunFrame(1.0f / 60);
    }
    Report(state, screen, before);
}
BENCHMARK(BM_DrawUnchangedScreen)->Unit(benchmark::kMillisecond);

void BM_DrawWithChangingScores(benchmark::State& state) {
    Screen screen;
    if (!screen.Open()) {
        state.SkipWithError("the SDL backend or its font did not start");
        return;
    }
    const auto before = screen.Backend->Glyphs()->Rasterisations();
    int frame = 0;
    for (auto _ : state) {
        // Ten labels change every frame; their digits are already cached.
        for (int i = 0; i < 10; ++i) {
            // Walks through the labels in blocks of ten: frame 0 sets labels 0 to 9, frame 13 sets
            // 30 to 39, and each label's turn comes every tenth frame. The modulo keeps the number
            // to three digits at most.
            screen.Labels[(frame * 10 + i) % screen.Labels.size()]->SetText(
                fmt::format("<color=#EBCB8B>{}</color> 점수 Score", frame % 1000));
        }
        ++frame;
        screen.Engine.RunFrame(1.0f / 60);
    }
    Report(state, screen, before);
}
BENCHMARK(BM_DrawWithChangingScores)->Unit(benchmark::kMillisecond);

} // namespace
