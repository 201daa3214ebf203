/*
 * Checks how a ScrollRect moves its content by code, velocity, drag, wheel and scrollbar, and how
 * it treats content beyond its ends. The fixture builds a 300 high view over 900 high content, so
 * the content's anchored y runs from 0 at the top to 600 at the bottom, while the normalized
 * position runs from 1 to 0. Tests set a position or velocity or send pointer events, step frames
 * with Ui.Frame() and read the result through ContentY(), Velocity() or the reports in Changes.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include "engine/input/UiTestScene.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/widgets/Scrollbar.h"

#include "support/ParamName.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::ScrollRect;
using engine::Vector2;

namespace {

class ScrollRectTest : public ::testing::Test {
protected:
    // A vertical list like the recycling list's: a 200 x 300 view at (100, 100) whose viewport
    // stretches over it, and a content panel anchored at the viewport's top, 900 high.
    ScrollRectTest() {
        auto* node = uitest::MakeBox("Scroll", Ui.Root, Rect{100, 100, 200, 300});
        Scroll = node->AddComponent<ScrollRect>();
        auto* viewport = SceneObject::Create("Viewport", node);
        auto* vp = viewport->AddComponent<RectTransform>();
        vp->SetAnchors({0, 0}, {1, 1});
        vp->SetSizeDelta({0, 0});
        viewport->AddComponent<engine::RectMask>();
        viewport->AddComponent<engine::Image>();
        auto* contentNode = SceneObject::Create("Content", viewport);
        Content = contentNode->AddComponent<RectTransform>();
        // Anchors and pivot both sit at the top edge, so y 0 lines the content up with the
        // viewport's top and a larger y lifts it, showing what lies further down. Width follows
        // the viewport, as the size delta is 0.
        Content->SetAnchors({0, 1}, {1, 1});
        Content->SetPivot({0.5f, 1});
        Content->SetSizeDelta({0, 900});
        Content->SetAnchoredPosition({0, 0});
        Scroll->SetContent(Content);
        Scroll->SetViewport(vp);
        Scroll->SetHorizontal(false);
        Scroll->OnValueChanged.AddListener([this](Vector2 p) { Changes.push_back(p); });
    }

    // The scroll offset in pixels, measured from the top; negative when the content is pulled
    // below the top edge.
    float ContentY() const { return Content->AnchoredPosition().y; }

    // Declared before the scene so that it is destroyed after it; the listener still has a live
    // vector if the scene reports while being torn down.
    std::vector<Vector2> Changes;
    uitest::UiTestScene Ui;
    ScrollRect* Scroll = nullptr;
    RectTransform* Content = nullptr;
};

// With content taller than the 300 view, Normalized is 1 - AnchoredY / (ContentHeight - 300) and
// is not clamped: 750 gives 1 - 750 / 600 = -0.25. Content that fits leaves no range to divide by,
// so the result is one of the ends: 1 when pulled down, otherwise 0.
struct PositionCase {
    float ContentHeight;
    float AnchoredY;
    float Normalized;
};

class NormalizedPositionTest : public ScrollRectTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(NormalizedPositionTest, ReadsFromContentAgainstViewBounds) {
    Content->SetSizeDelta({0, GetParam().ContentHeight});
    Content->SetAnchoredPosition({0, GetParam().AnchoredY});
    EXPECT_NEAR(Scroll->VerticalNormalizedPosition(), GetParam().Normalized, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, NormalizedPositionTest,
                         ::testing::Values(PositionCase{900, 0, 1},      // top shown
                                           PositionCase{900, 300, 0.5f}, // half way
                                           PositionCase{900, 600, 0},    // bottom shown
                                           PositionCase{900, 750, -0.25f}, PositionCase{900, -60, 1.1f},
                                           PositionCase{200, 0, 0},   // smaller than the view
                                           PositionCase{200, 10, 0},  // pushed up a little
                                           PositionCase{200, -10, 1}, // pulled down a little
                                           PositionCase{300, 0, 0}),
                         [](const auto& info) {
                             return testsupport::ParamName(
                                 fmt::format("Height {} At {}", info.param.ContentHeight, info.param.AnchoredY));
                         });

TEST_F(ScrollRectTest, ContentNarrowerThanTheViewReportsAnEnd) {
    // The content is exactly as wide as the viewport, so there is no horizontal range and the
    // position falls back to 0.
    EXPECT_EQ(Scroll->HorizontalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, SettingTheNormalizedPositionMovesTheContentAndStopsThatAxis) {
    Scroll->SetVelocity({5, 700});
    // Offset (1 - 0.25) * 600 = 450. Only the y velocity is cleared; the 5 on x stays.
    Scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(ContentY(), 450);
    EXPECT_EQ(Scroll->Velocity(), (Vector2{5, 0}));
    Scroll->SetVelocity({0, 700});
    // The change is 0.000001 * 600 = 0.0006 pixels, so it must not count as a move and stop the
    // running velocity.
    Scroll->SetVerticalNormalizedPosition(0.25f + 1e-6f); // a move below 0.01 does nothing
    EXPECT_EQ(Scroll->Velocity().y, 700);
    Scroll->SetNormalizedPosition({0.5f, 1});
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_FLOAT_EQ(Content->AnchoredPosition().x, 0) << "the view is not horizontal";
}

TEST_F(ScrollRectTest, ElasticPullsOverStretchedContentBackSmoothly) {
    Content->SetAnchoredPosition({0, -100}); // pulled 100 below the top
    Ui.Frame();
    EXPECT_NEAR(ContentY(), -95.554f, 1e-2f) << "one step of a 0.1 s critically damped spring";
    float previous = ContentY();
    // With the frame above this makes 60 steps. The content must rise steadily and never pass 0,
    // which a springier pull would do.
    for (int i = 0; i < 59; ++i) {
        Ui.Frame();
        EXPECT_GE(ContentY(), previous);
        EXPECT_LE(ContentY(), 0.0f) << "never overshoots";
        previous = ContentY();
    }
    EXPECT_NEAR(ContentY(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ClampedSnapsContentBackInOneFrame) {
    Scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Content->SetAnchoredPosition({0, -100});
    Ui.Frame();
    EXPECT_FLOAT_EQ(ContentY(), 0);
    // 100 past the bottom, as the range ends at 900 - 300 = 600.
    Content->SetAnchoredPosition({0, 700});
    Ui.Frame();
    EXPECT_FLOAT_EQ(ContentY(), 600);
    Scroll->SetVelocity({0, 5000}); // flung past the end: stops at it
    Ui.Frame();
    EXPECT_FLOAT_EQ(ContentY(), 600);
}

TEST_F(ScrollRectTest, InertiaDeceleratesAndStops) {
    Content->SetAnchoredPosition({0, 100});
    Scroll->SetVelocity({0, 1000});
    Ui.Frame();
    EXPECT_NEAR(Scroll->Velocity().y, 967.176f, 1e-2f);
    // The speed is cut before it is applied: 967.176 / 60 = 16.12 pixels for the frame, where the
    // full 1000 would give 16.67.
    EXPECT_NEAR(ContentY(), 116.12f, 1e-2f);
    // Takes the ends out of play, so that only deceleration can bring the velocity to 0.
    Scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    ASSERT_TRUE(testsupport::RunUntil([&] { return Scroll->Velocity().y == 0; }, 1200));
    const float stopped = ContentY();
    Ui.Frame();
    EXPECT_EQ(ContentY(), stopped);
    // Without inertia a set velocity moves nothing and is dropped in the next frame.
    Scroll->SetInertia(false);
    Scroll->SetVelocity({0, 1000});
    Ui.Frame();
    EXPECT_EQ(ContentY(), stopped);
    EXPECT_EQ(Scroll->Velocity().y, 0);
}

TEST_F(ScrollRectTest, DragMovesContentWithThePointerAfterTheThreshold) {
    Ui.Down({200, 250});
    Ui.Move({200, 260}); // the drag begins here
    Ui.Move({200, 360});
    // Counted from 260, where the drag began, not from the press at 250: 360 - 260 = 100.
    EXPECT_FLOAT_EQ(ContentY(), 100);
    EXPECT_TRUE(Scroll->IsDragging());
    EXPECT_GT(Scroll->Velocity().y, 0) << "the velocity follows the drag";
    Ui.Up({200, 360});
    EXPECT_FALSE(Scroll->IsDragging());
    const float released = ContentY();
    Ui.Frame();
    EXPECT_GT(ContentY(), released) << "inertia carries it on";
}

TEST_F(ScrollRectTest, DragBeyondTheEdgeMeetsRubberOrAWall) {
    Ui.Down({200, 250});
    Ui.Move({200, 240});
    Ui.Move({200, 140}); // 100 beyond the top
    // The 100 pixels of pull since the drag began at 240 show as less than half that: rubber
    // resists beyond the edge.
    EXPECT_NEAR(ContentY(), -46.479f, 1e-2f);
    Ui.Up({200, 140});
    Scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Puts the content back to the top, since the first drag left it stretched and the second has
    // to start from the edge.
    Content->SetAnchoredPosition({0, 0});
    Ui.Down({200, 250});
    Ui.Move({200, 240});
    Ui.Move({200, 140});
    EXPECT_FLOAT_EQ(ContentY(), 0);
    Ui.Up({200, 140});
}

TEST_F(ScrollRectTest, WheelScrollsBySensitivity) {
    Scroll->SetScrollSensitivity(20);
    Content->SetAnchoredPosition({0, 300});
    Ui.Events.Scroll({200, 250}, {0, -2}); // wheel turned down: further down the list
    Ui.Frame();
    // Two notches at 20 pixels each, with the sign turned round: 300 + 40 = 340.
    EXPECT_NEAR(ContentY(), 340, 1e-3f);
}

TEST_F(ScrollRectTest, ValueChangedIsRaisedOncePerFrameThatMoved) {
    Ui.Frame();
    // The first frame reports the starting position although nothing has scrolled; later counts
    // include this entry.
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Changes[0].y, 1);
    Ui.Frame();
    EXPECT_EQ(Changes.size(), 1u) << "nothing moved";
    Scroll->SetVerticalNormalizedPosition(0.5f);
    Ui.Frame();
    ASSERT_EQ(Changes.size(), 2u);
    EXPECT_FLOAT_EQ(Changes[1].y, 0.5f);
    // The offset stays at 300 but the range grows from 600 to 900, so the normalized position
    // changes from 0.5 to about 0.67.
    Content->SetSizeDelta({0, 1200}); // the bounds change too
    Ui.Frame();
    EXPECT_EQ(Changes.size(), 3u);
}

TEST_F(ScrollRectTest, BoundScrollbarShowsAndDrivesThePosition) {
    auto* barNode = uitest::MakeBox("Bar", Ui.Root, Rect{300, 100, 20, 300});
    auto* bar = barNode->AddComponent<engine::Scrollbar>();
    bar->SetDirection(engine::Scrollbar::Direction::BottomToTop);
    Scroll->SetVerticalScrollbar(bar);
    Ui.Frame();
    // The handle shows the visible share of the content, 300 / 900.
    EXPECT_NEAR(bar->Size(), 1.0f / 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(bar->Value(), 1);
    // Acts on the content at once, without a frame. After unbinding, the value 1 would otherwise
    // send it back to 0.
    bar->SetValue(0);
    EXPECT_FLOAT_EQ(ContentY(), 600);
    Scroll->SetVerticalScrollbar(nullptr);
    bar->SetValue(1);
    EXPECT_FLOAT_EQ(ContentY(), 600) << "unbound";
}

TEST_F(ScrollRectTest, StopMovementAndDisablingHaltTheContent) {
    Content->SetAnchoredPosition({0, 300});
    Scroll->SetVelocity({0, 500});
    Scroll->StopMovement();
    Ui.Frame();
    EXPECT_FLOAT_EQ(ContentY(), 300);
    Scroll->SetVelocity({0, 500});
    // Disabling clears the velocity itself, so enabling the view again would not resume the old
    // motion.
    Scroll->SetEnabled(false);
    EXPECT_EQ(Scroll->Velocity(), Vector2::Zero());
    Ui.Frame();
    EXPECT_FLOAT_EQ(ContentY(), 300);
    Ui.Down({200, 250});
    Ui.Move({200, 300});
    Ui.Move({200, 350});
    Ui.Up({200, 350});
    EXPECT_FLOAT_EQ(ContentY(), 300) << "a disabled view does not drag";
}

TEST_F(ScrollRectTest, CopyScrollsItsOwnContent) {
    SceneObject* copy = SceneObject::Instantiate(*Scroll->Owner(), Ui.Root);
    auto* copyScroll = copy->GetComponent<ScrollRect>();
    // An assertion, because a shared content panel would make the checks below move and read the
    // original's.
    ASSERT_NE(copyScroll->Content(), Content);
    EXPECT_EQ(copyScroll->Content()->Owner(), copy->Find("Viewport/Content"));
    copyScroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(copyScroll->Content()->AnchoredPosition().y, 600);
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

} // namespace
