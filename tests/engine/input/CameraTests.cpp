/*
 * Tests an orthographic camera's conversions between world, viewport and screen space, and the
 * list of active cameras ordered by depth. The fixture sets the screen to 1000 by 800 pixels, so
 * expected points can be worked out by hand from position, size and viewport rectangle. Round-trip
 * cases then check that opposite conversions undo each other. For the list, each parameterised
 * case gets one answer from AllCameras, changes the scene, and compares the next answer with a
 * search made from scratch.
 */
#include "engine/input/Camera.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Screen.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using engine::Camera;
using engine::Rect;
using engine::Screen;
using engine::Vector3;

namespace {

class CameraTest : public ::testing::Test {
protected:
    // The screen size is static state shared with other tests, which is why the destructor resets
    // it.
    CameraTest() { Screen::SetSize(1000, 800); }
    ~CameraTest() override { Screen::Reset(); }

    // `size` is half the visible height in world units, so 5 shows 10 units. The viewport is given
    // in fractions of the screen, and the default covers all of it.
    Camera* MakeCamera(Vector3 position, float size, Rect viewport = {0, 0, 1, 1}) {
        auto* node = engine::SceneObject::Create("Camera");
        node->AddComponent<engine::Transform>()->SetLocalPosition(position);
        auto* camera = node->AddComponent<Camera>();
        camera->SetOrthographicSize(size);
        camera->SetViewportRect(viewport);
        return camera;
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
};

// Compares z too, because in screen and viewport points z carries the distance from the camera and
// has to survive a conversion.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CameraTest, KnownPointsOfAFullScreenCamera) {
    // 10 units high, 12.5 wide (aspect 1000 / 800), centred on (2, 3).
    Camera* camera = MakeCamera({2, 3, -10}, 5);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.25f);
    // Screen (0, 0) is the lower left corner. The z of 10 is a distance in front of the camera, so
    // the world z is -10 + 10 = 0.
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {2 - 6.25f, 3 - 5, 0});
    ExpectNear(camera->ScreenToWorldPoint({1000, 800, 10}), {2 + 6.25f, 3 + 5, 0});
    // At distance 0 the screen centre maps to the camera's own position.
    ExpectNear(camera->ScreenToWorldPoint({500, 400, 0}), {2, 3, -10});
    // The result's z is the distance from the camera: 5 - (-10) = 15.
    ExpectNear(camera->WorldToViewportPoint({2, 3, 5}), {0.5f, 0.5f, 15});
    ExpectNear(camera->WorldToViewportPoint({2 + 6.25f, 3 - 5, 0}), {1, 0, 10});
    // A quarter of the view left of centre is 0.25 * 12.5 = 3.125 units, and a quarter above it is
    // 0.25 * 10 = 2.5.
    ExpectNear(camera->ViewportToWorldPoint({0.25f, 0.75f, 10}), {2 - 3.125f, 3 + 2.5f, 0});
    ExpectNear(camera->WorldToScreenPoint({2 + 6.25f, 3, 0}), {1000, 400, 10});
}

TEST_F(CameraTest, ViewportRectLimitsTheDrawnPart) {
    // The right half of the screen: 500 x 800 pixels, aspect 0.625.
    Camera* camera = MakeCamera({0, 0, 0}, 4, Rect{0.5f, 0, 0.5f, 1});
    EXPECT_EQ(camera->PixelRect(), (Rect{500, 0, 500, 800}));
    // Pixel 750 is the middle of the range 500 to 1000, so viewport x is 0.5 although it lies at
    // three quarters of the screen.
    ExpectNear(camera->ScreenToViewportPoint({750, 400, 1}), {0.5f, 0.5f, 1});
    // Pixel 500 is the left edge of this viewport. Half the height is 4 units, so half the width
    // is 4 * 0.625 = 2.5.
    ExpectNear(camera->ScreenToWorldPoint({500, 0, 0}), {-2.5f, -4, 0});
    ExpectNear(camera->ViewportToScreenPoint({1, 1, 2}), {1000, 800, 2});
}

TEST_F(CameraTest, FollowsItsObjectsWorldPosition) {
    Camera* camera = MakeCamera({1, 1, 0}, 5);
    auto* rig = engine::SceneObject::Create("Rig");
    rig->AddComponent<engine::Transform>()->SetLocalPosition({10, 0, 0});
    // SetParent keeps the local position, so the camera moves with its new parent: (10, 0, 0) +
    // (1, 1, 0) = (11, 1, 0).
    camera->Owner()->SetParent(rig);
    ExpectNear(camera->Position(), {11, 1, 0});
    ExpectNear(camera->ScreenToWorldPoint({500, 400, 0}), {11, 1, 0});
}

struct RoundTrip {
    Vector3 Position;
    float Size;
    Rect Viewport;
    Vector3 World;
};

// CameraTest is already a Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class CameraRoundTripTest : public CameraTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(CameraRoundTripTest, ScreenAndViewportConversionsInvertEachOther) {
    const RoundTrip& c = GetParam();
    Camera* camera = MakeCamera(c.Position, c.Size, c.Viewport);
    // Points outside the view must convert without clamping. In the last case the world point lies
    // at z -4 with the camera at z 0, so a negative distance has to come back unchanged as well.
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(c.World)), c.World);
    ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(c.World)), c.World);
    // This pixel is left of the third case's viewport, which starts at x 250, so these conversions
    // must extrapolate too.
    const Vector3 screen{123, 456, 7};
    ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen);
    ExpectNear(camera->ViewportToScreenPoint(camera->ScreenToViewportPoint(screen)), screen);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraRoundTripTest,
                         ::testing::Values(RoundTrip{{0, 0, -10}, 5, {0, 0, 1, 1}, {1, 2, 0}},
                                           RoundTrip{{-3, 7, 2}, 0.5f, {0, 0, 1, 1}, {-3.2f, 7.1f, 9}},
                                           RoundTrip{{100, -50, 0}, 540, {0.25f, 0.1f, 0.5f, 0.8f}, {0, 0, 0}},
                                           RoundTrip{{0, 0, 0}, 5, {0, 0.5f, 1, 0.5f}, {-20, 30, -4}}),
                         [](const auto& info) {
                             const RoundTrip& c = info.param;
                             // GoogleTest allows only letters, digits and underscores in case
                             // names, while this text contains spaces, minus signs and decimal
                             // points, hence the pass through ParamName.
                             return testsupport::ParamName(fmt::format("At {} {} {} Size {} World {} {} {}",
                                                                       c.Position.x, c.Position.y, c.Position.z, c.Size,
                                                                       c.World.x, c.World.y, c.World.z));
                         });

// With no pixels to divide by, the aspect falls back to 1 and a screen point maps to the camera's
// position instead of infinity or NaN.
TEST_F(CameraTest, EmptyScreenGivesFiniteAnswers) {
    Screen::SetSize(0, 0);
    Camera* camera = MakeCamera({1, 2, 3}, 5);
    ExpectNear(camera->ScreenToWorldPoint({10, 10, 0}), {1, 2, 3});
    EXPECT_FLOAT_EQ(camera->Aspect(), 1);
}

// The cameras are created in the opposite order to their depths, so creation order alone would
// give the wrong list.
TEST_F(CameraTest, AllCamerasAreSortedByDepthAndSkipDisabledOnes) {
    Camera* ui = MakeCamera({}, 5);
    ui->SetDepth(10);
    Camera* world = MakeCamera({}, 5);
    world->SetDepth(-1);
    Camera* off = MakeCamera({}, 5);
    off->SetEnabled(false);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{world, ui}));
}

// AllCameras keeps the cameras it found until the hierarchy's structure moves; after each change below it must
// answer what a fresh search of the scenes answers.
struct CameraChange {
    const char* Name;
    // `made` holds the three starting cameras, with depths 2, 1 and 3 by the time this is called;
    // `eng` is for changes that need a frame to run.
    std::function<void(std::vector<Camera*>& made, engine::Engine& eng)> Change;
};

class CameraListTest : public CameraTest, public ::testing::WithParamInterface<CameraChange> {
protected:
    // The reference answer, built without AllCameras: active and enabled cameras, lowest depth
    // first. The stable sort leaves cameras of equal depth in the order the search found them.
    std::vector<Camera*> Searched() const {
        std::vector<Camera*> cameras;
        for (Camera* c : Eng.FindObjectsOfType<Camera>()) {
            if (c->IsActiveAndEnabled()) {
                cameras.push_back(c);
            }
        }
        std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
        return cameras;
    }
};

TEST_P(CameraListTest, AnswersWhatAFreshSearchFinds) {
    std::vector<Camera*> made = {MakeCamera({}, 5), MakeCamera({}, 5), MakeCamera({}, 5)};
    made[0]->SetDepth(2);
    made[1]->SetDepth(1);
    made[2]->SetDepth(3);
    // Besides checking the order, this call makes AllCameras build its list before the change;
    // without it a stale list could not show up later.
    ASSERT_EQ(Camera::AllCameras(), (std::vector<Camera*>{made[1], made[0], made[2]}));
    const std::vector<Camera*> before = Searched();

    GetParam().Change(made, Eng);
    const std::vector<Camera*> after = Searched();
    EXPECT_NE(after, before) << "the change must show, or a stale list could not";
    EXPECT_EQ(Camera::AllCameras(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CameraListTest,
    ::testing::Values(
        CameraChange{"Added",
                     [](std::vector<Camera*>&, engine::Engine&) {
                         // Depth 0 places the new camera ahead of the existing 1, 2 and 3.
                         engine::SceneObject::Create("Another")->AddComponent<Camera>()->SetDepth(0);
                     }},
        CameraChange{"Disabled", [](std::vector<Camera*>& made, engine::Engine&) { made[0]->SetEnabled(false); }},
        CameraChange{"Reenabled",
                     [](std::vector<Camera*>& made, engine::Engine&) {
                         made[0]->SetEnabled(false);
                         // Asking in between makes AllCameras settle on the two-camera list, so
                         // enabling must be noticed separately from disabling.
                         EXPECT_EQ(Camera::AllCameras().size(), 2u);
                         made[0]->SetEnabled(true);
                         // Enabling alone would restore the starting list and fail the check that
                         // the change shows; depth 0 moves this camera from second place to first.
                         made[0]->SetDepth(0);
                     }},
        CameraChange{"ObjectDeactivated",
                     [](std::vector<Camera*>& made, engine::Engine&) { made[2]->Owner()->SetActive(false); }},
        CameraChange{"ParentDeactivated",
                     [](std::vector<Camera*>& made, engine::Engine&) {
                         engine::SceneObject* holder = engine::SceneObject::Create("Holder");
                         made[1]->Owner()->SetParent(holder);
                         // The camera's own object stays switched on; it drops out of the list
                         // because its parent is inactive.
                         holder->SetActive(false);
                     }},
        CameraChange{"ParentActivated",
                     [](std::vector<Camera*>&, engine::Engine&) {
                         engine::SceneObject* holder = engine::SceneObject::Create("Holder");
                         holder->SetActive(false);
                         engine::SceneObject::Create("Inner", holder)->AddComponent<Camera>()->SetDepth(0);
                         // The new camera sits under an inactive parent, so the count stays at 3
                         // until the holder is activated.
                         EXPECT_EQ(Camera::AllCameras().size(), 3u);
                         holder->SetActive(true);
                     }},
        CameraChange{"Destroyed",
                     [](std::vector<Camera*>& made, engine::Engine& eng) {
                         engine::Destroy(made[1]->Owner());
                         // The lists are compared after a whole frame here, whereas the
                         // DestroyImmediate case below is compared with no frame in between.
                         eng.RunFrame(1.0f / 60);
                     }},
        CameraChange{"ComponentDestroyedAtOnce",
                     [](std::vector<Camera*>& made, engine::Engine&) { engine::DestroyImmediate(made[0]); }},
        CameraChange{"DepthChanged", [](std::vector<Camera*>& made, engine::Engine&) { made[2]->SetDepth(-5); }}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
