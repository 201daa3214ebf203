/*
 * Checks which masks apply to a scene object, both as a yes or no for a point and as a clip
 * rectangle for drawing. Each query starts at an object and takes in the masks above it, so the
 * tests change the hierarchy, a mask's enabled state or a canvas and then ask again. The fixture
 * provides a masked viewport with an item two levels below it.
 */
#include "engine/ui/RectMask.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTestNodes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using engine::RectMask;
using engine::SceneObject;

namespace {

class RectMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 100 x 100 viewport at the origin holding a 100 x 400 content panel.
        Viewport = uitest::MakeBox("Viewport", nullptr, {100, 100})->Owner();
        Mask = Viewport->AddComponent<RectMask>();
        Item = uitest::MakeBox("Item", uitest::MakeBox("Content", Viewport, {100, 400})->Owner(), {100, 50}, {0, 50})
                   ->Owner();
    }
    testsupport::LogCapture Log;
    engine::Engine Eng;
    SceneObject* Viewport = nullptr;
    RectMask* Mask = nullptr;
    SceneObject* Item = nullptr; // spans y 25..75, half of it outside the viewport
};

TEST_F(RectMaskTest, PointsOutsideTheMaskAreHidden) {
    EXPECT_TRUE(RectMask::IsVisibleThroughMasks(Item, {0, 40}));
    EXPECT_FALSE(RectMask::IsVisibleThroughMasks(Item, {0, 60}));
    EXPECT_FALSE(RectMask::IsVisibleThroughMasks(Viewport, {0, 60})); // its own rectangle counts for rays
    // A disabled mask stops hiding anything, though its component stays on the viewport.
    Mask->SetEnabled(false);
    EXPECT_TRUE(RectMask::IsVisibleThroughMasks(Item, {0, 60}));
}

TEST_F(RectMaskTest, NestedMasksIntersect) {
    auto* inner = uitest::MakeBox("Inner", Viewport, {60, 200}, {40, 0});
    inner->Owner()->AddComponent<RectMask>();
    Item->SetParent(inner->Owner());
    // Outer: -50..50; inner: 10..70 across, -100..100 up.
    const auto clip = RectMask::ClipRectFor(Item);
    ASSERT_TRUE(clip.has_value());
    // The overlap runs from x 10 to 50 and y -50 to 50, hence 40 x 100.
    uitest::ExpectRectNear(*clip, {10, -50, 40, 100});
    // The answer depends on the masks alone, as y 0 lies outside Item's own 25..75. Of the next
    // two points, x 0 is left of the inner mask and x 60 is right of the outer one.
    EXPECT_TRUE(RectMask::IsVisibleThroughMasks(Item, {20, 0}));
    EXPECT_FALSE(RectMask::IsVisibleThroughMasks(Item, {0, 0}));
    EXPECT_FALSE(RectMask::IsVisibleThroughMasks(Item, {60, 0}));
}

TEST_F(RectMaskTest, ClipRectExcludesTheMaskItselfAndDisjointMasksClipEverything) {
    // No value means no clipping, unlike an empty rectangle, which clips everything. A mask clips
    // what is below it but not itself.
    EXPECT_FALSE(RectMask::ClipRectFor(Viewport).has_value());
    EXPECT_FALSE(RectMask::ClipRectFor(SceneObject::Create("Outside")).has_value());

    auto* apart = uitest::MakeBox("Apart", Viewport, {10, 10}, {500, 0});
    apart->Owner()->AddComponent<RectMask>();
    SceneObject* leaf = SceneObject::Create("Leaf", apart->Owner());
    const auto clip = RectMask::ClipRectFor(leaf);
    ASSERT_TRUE(clip.has_value());
    EXPECT_FLOAT_EQ(clip->width, 0); // apart across, overlapping up and down: nothing left
    // The left edge is the larger of -50 and 495. The right edge is the smaller of 50 and 505, so
    // the width would be -445 and is held at 0.
    EXPECT_FLOAT_EQ(clip->x, 495);
}

TEST_F(RectMaskTest, SortingCanvasEndsTheSearch) {
    auto* canvas = Item->AddComponent<engine::Canvas>();
    // A canvas that does not override sorting leaves the viewport's mask in force.
    EXPECT_FALSE(RectMask::IsVisibleThroughMasks(Item, {0, 80}));
    canvas->SetOverrideSorting(true);
    EXPECT_TRUE(RectMask::IsVisibleThroughMasks(Item, {0, 80}));
    EXPECT_FALSE(RectMask::ClipRectFor(Item).has_value());
}

} // namespace
