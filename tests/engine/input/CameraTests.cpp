#include "engine/input/Camera.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Screen.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

using engine::Camera;
using engine::Rect;
using engine::Screen;
using engine::Vector3;

namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() { Screen::SetSize(1000, 800); }
    ~CameraTest() override { Screen::Reset(); }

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

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CameraTest, KnownPointsOfAFullScreenCamera) {
    // 10 units high, 12.5 wide (aspect 1000 / 800), centred on (2, 3).
    Camera* camera = MakeCamera({2, 3, -10}, 5);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.25f);
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {2 - 6.25f, 3 - 5, 0});
    ExpectNear(camera->ScreenToWorldPoint({1000, 800, 10}), {2 + 6.25f, 3 + 5, 0});
    ExpectNear(camera->ScreenToWorldPoint({500, 400, 0}), {2, 3, -10});
    ExpectNear(camera->WorldToViewportPoint({2, 3, 5}), {0.5f, 0.5f, 15});
    ExpectNear(camera->WorldToViewportPoint({2 + 6.25f, 3 - 5, 0}), {1, 0, 10});
    ExpectNear(camera->ViewportToWorldPoint({0.25f, 0.75f, 10}), {2 - 3.125f, 3 + 2.5f, 0});
    ExpectNear(camera->WorldToScreenPoint({2 + 6.25f, 3, 0}), {1000, 400, 10});
}

TEST_F(CameraTest, ViewportRectLimitsTheDrawnPart) {
    // The right half of the screen: 500 x 800 pixels, aspect 0.625.
    Camera* camera = MakeCamera({0, 0, 0}, 4, Rect{0.5f, 0, 0.5f, 1});
    EXPECT_EQ(camera->PixelRect(), (Rect{500, 0, 500, 800}));
    ExpectNear(camera->ScreenToViewportPoint({750, 400, 1}), {0.5f, 0.5f, 1});
    ExpectNear(camera->ScreenToWorldPoint({500, 0, 0}), {-2.5f, -4, 0});
    ExpectNear(camera->ViewportToScreenPoint({1, 1, 2}), {1000, 800, 2});
}

TEST_F(CameraTest, FollowsItsObjectsWorldPosition) {
    Camera* camera = MakeCamera({1, 1, 0}, 5);
    auto* rig = engine::SceneObject::Create("Rig");
    rig->AddComponent<engine::Transform>()->SetLocalPosition({10, 0, 0});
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

class CameraRoundTripTest : public CameraTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(CameraRoundTripTest, ScreenAndViewportConversionsInvertEachOther) {
    const RoundTrip& c = GetParam();
    Camera* camera = MakeCamera(c.Position, c.Size, c.Viewport);
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(c.World)), c.World);
    ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(c.World)), c.World);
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
                             return testsupport::ParamName(fmt::format("At {} {} {} Size {} World {} {} {}",
                                                                       c.Position.x, c.Position.y, c.Position.z, c.Size,
                                                                       c.World.x, c.World.y, c.World.z));
                         });

TEST_F(CameraTest, EmptyScreenGivesFiniteAnswers) {
    Screen::SetSize(0, 0);
    Camera* camera = MakeCamera({1, 2, 3}, 5);
    ExpectNear(camera->ScreenToWorldPoint({10, 10, 0}), {1, 2, 3});
    EXPECT_FLOAT_EQ(camera->Aspect(), 1);
}

TEST_F(CameraTest, AllCamerasAreSortedByDepthAndSkipDisabledOnes) {
    Camera* ui = MakeCamera({}, 5);
    ui->SetDepth(10);
    Camera* world = MakeCamera({}, 5);
    world->SetDepth(-1);
    Camera* off = MakeCamera({}, 5);
    off->SetEnabled(false);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{world, ui}));
}

} // namespace
