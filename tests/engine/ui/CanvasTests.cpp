/*
 * Checks how a canvas finds its place among other canvases: which one is the root, which sorting
 * order counts, and which canvas a node belongs to. It also checks how the render mode decides the
 * root rectangle, and what becomes of the camera reference when a hierarchy is copied or the
 * camera destroyed. Results are read straight after each change, without running a frame.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestNodes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using engine::Canvas;
using engine::SceneObject;

namespace {

class CanvasTest : public ::testing::Test {
protected:
    // The world space test expects the default screen of 1920 x 1080, so a size left by another
    // test must be cleared first.
    void SetUp() override { engine::Screen::Reset(); }
    testsupport::LogCapture Log;
    engine::Engine Eng;
};

// A plain component standing in for a camera.
class FakeCamera : public engine::Component {};

// The view's order of 40 is stored but has no effect, since it does not override sorting; it draws
// with the root's 5. The popup overrides and keeps its own 90, though its root canvas is still the
// topmost one.
TEST_F(CanvasTest, NestedCanvasDrawsInItsParentsOrderUnlessItOverrides) {
    SceneObject* root = SceneObject::Create("Root");
    auto* rootCanvas = root->AddComponent<Canvas>();
    rootCanvas->SetSortingOrder(5);
    SceneObject* view = SceneObject::Create("View", root);
    auto* viewCanvas = view->AddComponent<Canvas>();
    viewCanvas->SetSortingOrder(40);
    SceneObject* popup = SceneObject::Create("Popup", view);
    auto* popupCanvas = popup->AddComponent<Canvas>();
    popupCanvas->SetSortingOrder(90);
    popupCanvas->SetOverrideSorting(true);

    EXPECT_TRUE(rootCanvas->IsRootCanvas());
    EXPECT_FALSE(viewCanvas->IsRootCanvas());
    EXPECT_EQ(viewCanvas->RootCanvas(), rootCanvas);
    EXPECT_EQ(popupCanvas->RootCanvas(), rootCanvas);
    EXPECT_EQ(viewCanvas->EffectiveSortingOrder(), 5);
    EXPECT_EQ(popupCanvas->EffectiveSortingOrder(), 90);

    SceneObject* leaf = SceneObject::Create("Leaf", popup);
    EXPECT_EQ(Canvas::FindCanvas(leaf), popupCanvas);
    // The search upwards skips a disabled canvas and goes on to the next one above it.
    popupCanvas->SetEnabled(false);
    EXPECT_EQ(Canvas::FindCanvas(leaf), viewCanvas);
    EXPECT_EQ(Canvas::FindCanvas(SceneObject::Create("Outside")), nullptr);
}

// In world space the rectangle keeps its own position and size: a centre of (3, 4) and a size of
// 10 x 20 put the lower left corner at (3 - 5, 4 - 10) = (-2, -6). In a screen space mode those
// values are set aside and the rectangle covers the screen.
TEST_F(CanvasTest, WorldSpaceCanvasIsPlacedByItsOwnRect) {
    SceneObject* root = SceneObject::Create("World");
    auto* rt = uitest::AddRect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {3, 4}, {10, 20});
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    uitest::ExpectRectNear(rt->WorldRect(), {-2, -6, 10, 20});
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    uitest::ExpectRectNear(rt->WorldRect(), {0, 0, 1920, 1080});
}

// A reference to a camera inside the copied hierarchy must move to the copy, or the new canvas
// would go on using the old camera. A camera outside has no copy, so that reference stays as it
// was.
TEST_F(CanvasTest, CopiedCanvasPointsAtTheCopiedCamera) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* cameraNode = SceneObject::Create("Camera", root);
    auto* camera = cameraNode->AddComponent<FakeCamera>();
    auto* canvas = SceneObject::Create("Canvas", root)->AddComponent<Canvas>();
    canvas->SetWorldCamera(camera);
    canvas->SetWorldCameraName("UICamera");

    auto* outsideCamera = SceneObject::Create("Other")->AddComponent<FakeCamera>();
    auto* second = SceneObject::Create("Canvas2", root)->AddComponent<Canvas>();
    second->SetWorldCamera(outsideCamera);

    SceneObject* copy = SceneObject::Instantiate(*root);
    auto* copiedCanvas = copy->Find("Canvas")->GetComponent<Canvas>();
    EXPECT_EQ(copiedCanvas->WorldCamera(), copy->Find("Camera")->GetComponent<FakeCamera>());
    EXPECT_EQ(copiedCanvas->WorldCameraName(), "UICamera");
    EXPECT_EQ(copy->Find("Canvas2")->GetComponent<Canvas>()->WorldCamera(), outsideCamera);

    engine::DestroyImmediate(cameraNode);
    EXPECT_EQ(canvas->WorldCamera(), nullptr); // a destroyed camera reads as none
}

} // namespace
