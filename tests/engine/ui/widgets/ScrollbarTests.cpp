/*
 * Checks how a Scrollbar turns its value into a handle position and pointer input back into a
 * value. MakeBar() builds a 400 long track with a handle of size 0.25, so the handle is 100 long
 * and can travel 300. Tests set the value or send pointer events, then compare the handle's world
 * rectangle, the value or the reports in Values.
 */
#include "engine/ui/widgets/Scrollbar.h"

#include "engine/input/UiTestScene.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Rect;
using engine::Scrollbar;
using engine::Vector2;

namespace {

class ScrollbarTest : public ::testing::Test {
protected:
    // A vertical bar 20 x 400 at (500, 100); its handle spans the track by anchors.
    Scrollbar* MakeBar(Scrollbar::Direction direction = Scrollbar::Direction::BottomToTop) {
        auto* node = uitest::MakeBox("Bar", Ui.Root, Rect{500, 100, 20, 400});
        auto* bar = node->AddComponent<Scrollbar>();
        bar->SetDirection(direction);
        auto* area = uitest::MakeNode("Sliding Area", node, Rect{0, 0, 20, 400});
        // Made with zero size: the bar sets the handle's anchors, and they alone give it its
        // extent.
        auto* handle = uitest::MakeBox("Handle", area, Rect{0, 0, 0, 0})->GetComponent<engine::RectTransform>();
        bar->SetHandleRect(handle);
        bar->SetSize(0.25f);
        bar->OnValueChanged.AddListener([this](float v) { Values.push_back(v); });
        return bar;
    }
    engine::Rect HandleWorld(Scrollbar* bar) { return bar->HandleRect()->WorldRect(); }
    std::vector<float> Values;
    uitest::UiTestScene Ui;
};

TEST_F(ScrollbarTest, HandleSpansSizeAtValue) {
    Scrollbar* bar = MakeBar();
    bar->SetValue(0);
    EXPECT_EQ(HandleWorld(bar), (Rect{500, 100, 20, 100}));
    bar->SetValue(1);
    EXPECT_EQ(HandleWorld(bar), (Rect{500, 400, 20, 100}));
    // The handle starts at 100 + 0.5 * 300 = 250.
    bar->SetValue(0.5f);
    EXPECT_EQ(HandleWorld(bar), (Rect{500, 250, 20, 100}));
    bar->SetDirection(Scrollbar::Direction::TopToBottom);
    bar->SetValue(0);
    EXPECT_EQ(HandleWorld(bar), (Rect{500, 400, 20, 100}));
}

TEST_F(ScrollbarTest, StepsSnapTheValue) {
    Scrollbar* bar = MakeBar();
    // Five steps leave four gaps of 0.25. 0.3 is nearest to 0.25 and 0.4 to 0.5, while -2 is
    // clamped to 0.
    bar->SetNumberOfSteps(5); // 0, .25, .5, .75, 1
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
    bar->SetValue(0.4f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    bar->SetValue(0.45f); // still 0.5: no report
    bar->SetValue(-2);
    EXPECT_EQ(Values, (std::vector<float>{0.25f, 0.5f, 0.0f}));
}

TEST_F(ScrollbarTest, DraggingTheHandleMovesTheValueWithIt) {
    Scrollbar* bar = MakeBar();
    bar->SetValue(0); // handle 100..200
    Ui.Down({510, 150});
    Ui.Move({510, 300}); // handle moved by 150 of the 300 it can travel
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    // Far beyond the track, so the value stops at 1.
    Ui.Move({510, 900});
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    Ui.Up({510, 900});
}

TEST_F(ScrollbarTest, HoldingOnTheTrackPagesTowardThePointer) {
    Scrollbar* bar = MakeBar();
    bar->SetValue(0); // handle 100..200
    Ui.Down({510, 450});
    // One page with the press, one more each frame while the handle has not reached the pointer.
    Ui.Frame();
    // At 0.75 the handle covers 325 to 425, still short of the pointer at 450, so paging goes on.
    EXPECT_FLOAT_EQ(bar->Value(), 0.75f);
    Ui.Frame();
    Ui.Frame();
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f) << "handle 400..500 now covers the pointer";
    Ui.Up({510, 450});
    bar->SetValue(0.5f);
    Ui.Frame();
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f) << "released: no more paging";
}

} // namespace
