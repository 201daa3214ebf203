// The recycling list's own per-frame work while a long vertical grid is flung from its top to its bottom
// at 60 frames a second, and the heap allocations that work makes after the first fill. Views are made once
// and only moved, renamed and refilled, so a frame allocates nothing; the one exception is the frame that
// hides the spare views of a partly filled last row, where the engine's activation change allocates.

#include "app/ScrollItem.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/InfiniteScroll.h"

#include "support/CountedAllocations.h"

#include <benchmark/benchmark.h>

namespace {

class BenchItem : public ScrollItem {
public:
    BenchItem() = default;
    BenchItem(const BenchItem& other) : ScrollItem(other) {}
    int Shown = -1;
};

// The list's per-frame step, called by the benchmark instead of the frame loop.
class SteppedList : public InfiniteScroll {
public:
    SteppedList() = default;
    SteppedList(const SteppedList& other) : InfiniteScroll(other) {}
    void Step() { Update(); }
};

constexpr int kItems = 10000;
constexpr float kFlingSpeed = 3000; // units per second: 50 a frame, a quarter of a row

void BM_FlingVerticalGrid10000(benchmark::State& state) {
    engine::Engine eng;
    auto* listNode = engine::SceneObject::Create("List");
    auto* listRect = listNode->AddComponent<engine::RectTransform>();
    listRect->SetSizeDelta({720, 1280});
    auto* scroll = listNode->AddComponent<engine::ScrollRect>();
    auto* viewportNode = engine::SceneObject::Create("Viewport", listNode);
    auto* viewport = viewportNode->AddComponent<engine::RectTransform>();
    viewport->SetAnchors({0, 0}, {1, 1});
    viewport->SetSizeDelta({0, 0});
    auto* content = engine::SceneObject::Create("Content", viewportNode)->AddComponent<engine::RectTransform>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);
    auto* itemTemplate = engine::SceneObject::Create("Item");
    itemTemplate->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
    itemTemplate->AddComponent<BenchItem>();
    itemTemplate->SetActive(false);

    auto* list = listNode->AddComponent<SteppedList>();
    list->SetEnabled(false); // stepped by hand below, not by the frame loop
    list->ItemTemplate = itemTemplate;
    list->UseGridLayout = true;
    list->GridItemSpacing = {10, 10};
    long long fills = 0;
    list->OnFill = [&fills](int index, ScrollItem* view) {
        static_cast<BenchItem*>(view)->Shown = index;
        ++fills;
    };
    list->InitData(kItems);
    const float end = list->CalcSizesPositions(kItems); // the grid's length beyond the viewport
    list->InitData(kItems);

    const float step = kFlingSpeed / 60.0f;
    fills = 0;
    float y = 0;
    long long frames = 0;
    long long allocated = 0;
    long long allocatingFrames = 0;
    long long allocatingFramesWithoutShowOrHide = 0;
    const auto shownViews = [&] {
        int shown = 0;
        for (int i = 0; i < list->ViewCount(); ++i) {
            shown += list->View(i)->Owner()->ActiveSelf() ? 1 : 0;
        }
        return shown;
    };
    int shownBefore = shownViews();
    for (auto _ : state) {
        if (y > end) {
            state.PauseTiming();
            list->InitData(kItems); // back to the top for the next fling
            y = 0;
            shownBefore = shownViews();
            state.ResumeTiming();
        }
        y += step;
        content->SetAnchoredPosition({content->AnchoredPosition().x, y});
        scroll->SetVelocity({0, kFlingSpeed});
        const long long before = bench::Allocations.load(std::memory_order_relaxed);
        list->Step();
        const long long made = bench::Allocations.load(std::memory_order_relaxed) - before;
        const int shownAfter = shownViews();
        if (made > 0) {
            allocated += made;
            ++allocatingFrames;
            allocatingFramesWithoutShowOrHide += shownAfter == shownBefore ? 1 : 0;
        }
        shownBefore = shownAfter;
        ++frames;
    }
    state.counters["views"] = list->ViewCount();
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["fills_per_frame"] = frames > 0 ? static_cast<double>(fills) / static_cast<double>(frames) : 0;
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    if (allocatingFramesWithoutShowOrHide != 0) {
        state.SkipWithError("the list allocated on the heap in a frame that only moved and refilled views");
    }
}
BENCHMARK(BM_FlingVerticalGrid10000)->Unit(benchmark::kMicrosecond);

} // namespace
