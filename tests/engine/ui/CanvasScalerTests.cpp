/*
 * Checks how a canvas scaler turns the screen size into a scale factor, and how the canvas and its
 * rectangles follow from it. The screen size is global state that the tests set directly, and the
 * scale, canvas size and rectangles are read back without running a frame. Some tests build a
 * canvas with a scaler on one node, while others ask a lone scaler for the factor of a given size.
 * Canvas size is the screen size divided by the scale, and world rectangles are in screen pixels.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestNodes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using engine::Canvas;
using engine::CanvasScaler;
using engine::RectTransform;
using engine::SceneObject;
using engine::Screen;
using engine::Vector2;

namespace {

// The screen size outlives a fixture, so it is reset on both sides: before a test, to start from
// the default, and after it, so that later tests do not inherit a phone resolution.
class CanvasScalerTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }

    testsupport::LogCapture Log;
    engine::Engine Eng;
};

// One row: the screen in pixels, the match weight from 0 (width) to 1 (height), then the expected
// scale and canvas size.
struct ScalerCase {
    int Width, Height;
    float Match;
    float Scale;
    Vector2 Canvas;
};

// Reference 1920 x 1080; the scale blends log2 of the width and height ratios.
const ScalerCase ScalerCases[] = {
    {1280, 720, 0, 0.666667f, {1920, 1080}},      {1280, 720, 0.5f, 0.666667f, {1920, 1080}},
    {1280, 720, 1, 0.666667f, {1920, 1080}},      {1920, 1080, 0, 1, {1920, 1080}},
    {1920, 1080, 0.5f, 1, {1920, 1080}},          {1920, 1080, 1, 1, {1920, 1080}},
    {2436, 1125, 0, 1.26875f, {1920, 886.7f}},    {2436, 1125, 0.5f, 1.149615f, {2118.97f, 978.589f}},
    {2436, 1125, 1, 1.041667f, {2338.56f, 1080}},
};

// For 2436 x 1125 the ratios are 2436 / 1920 = 1.26875 and 1125 / 1080 = 1.041667. Match 0 takes
// the first and match 1 the second; match 0.5 averages their logarithms, which is the square root
// of their product, 1.149615. The canvas is then 2436 / 1.149615 = 2118.97 wide. The scaler's
// reference size and mode are left at their defaults, so the table depends on them.
TEST_F(CanvasScalerTest, MatchWidthOrHeightAtPhoneResolutions) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    for (const ScalerCase& c : ScalerCases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << " match " << c.Match);
        Screen::SetSize(c.Width, c.Height);
        scaler->SetMatchWidthOrHeight(c.Match);
        EXPECT_NEAR(scaler->ScaleFactor(), c.Scale, 1e-4f);
        // The canvas has to report the factor of the scaler on its own node.
        EXPECT_NEAR(canvas->ScaleFactor(), c.Scale, 1e-4f);
        EXPECT_NEAR(canvas->CanvasSize().x, c.Canvas.x, 0.01f);
        EXPECT_NEAR(canvas->CanvasSize().y, c.Canvas.y, 0.01f);
    }
}

// 1440 x 1080 has the ratios 0.75 and 1, so Expand gives 0.75 and Shrink gives 1. A constant pixel
// size ignores the screen and returns the factor that was set.
TEST_F(CanvasScalerTest, ExpandTakesTheSmallerRatioAndShrinkTheLarger) {
    CanvasScaler scaler;
    scaler.SetMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_NEAR(scaler.ScaleFactorFor({2436, 1125}), 1.041667f, 1e-5f);
    EXPECT_NEAR(scaler.ScaleFactorFor({1440, 1080}), 0.75f, 1e-6f); // a 4:3 tablet keeps the whole width
    scaler.SetMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
    EXPECT_NEAR(scaler.ScaleFactorFor({2436, 1125}), 1.26875f, 1e-5f);
    EXPECT_NEAR(scaler.ScaleFactorFor({1440, 1080}), 1.0f, 1e-6f);
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.SetConstantScaleFactor(2);
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({2436, 1125}), 2);
}

// A zero screen has no usable ratio, and a zero reference width would mean dividing by zero. Both
// fall back to 1.
TEST_F(CanvasScalerTest, EmptyScreenOrReferenceGivesScaleOne) {
    CanvasScaler scaler;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({0, 0}), 1);
    scaler.SetReferenceResolution({0, 1080});
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({1920, 1080}), 1);
    scaler.SetMatchWidthOrHeight(7); // clamped
    EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 1);
}

// Expand picks 1.041667 here, so the root is 2436 / 1.041667 = 2338.56 units wide in its own
// units, while the world rectangles below it are in pixels.
TEST_F(CanvasScalerTest, RootCanvasRectCoversTheScreenInPixels) {
    Screen::SetSize(2436, 1125);
    SceneObject* root = SceneObject::Create("Canvas");
    auto* rootRect = root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>()->SetMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    // Anchored to opposite corners with no extra size, so it always equals its parent.
    auto* full = uitest::AddRect(SceneObject::Create("Full", root), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // Anchors and pivot are all in the top right corner, so the box reaches left and down from
    // there.
    auto* corner = uitest::AddRect(SceneObject::Create("TopRight", root), {1, 1}, {1, 1}, {1, 1}, {}, {100, 100});

    EXPECT_NEAR(rootRect->GetRect().width, 2338.56f, 0.01f);
    EXPECT_NEAR(rootRect->GetRect().height, 1080, 0.01f);
    uitest::ExpectRectNear(full->WorldRect(), {0, 0, 2436, 1125}, 0.01f);
    // 100 canvas units are 104.17 pixels at this scale.
    uitest::ExpectRectNear(corner->WorldRect(), {2436 - 104.1667f, 1125 - 104.1667f, 104.1667f, 104.1667f}, 0.01f);

    Screen::SetSize(1280, 720); // a later screen change is seen at once
    uitest::ExpectRectNear(full->WorldRect(), {0, 0, 1280, 720}, 0.01f);
    // The factor is now 1280 / 1920, so the root returns to the reference width.
    EXPECT_NEAR(rootRect->GetRect().width, 1920, 0.01f);
}

// With a factor of 1, one canvas unit is one pixel and the sizes match exactly.
TEST_F(CanvasScalerTest, WithoutScalerTheCanvasIsTheScreen) {
    Screen::SetSize(1280, 720);
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
    EXPECT_EQ(canvas->CanvasSize(), Vector2(1280, 720));
}

} // namespace
