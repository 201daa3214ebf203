/*
 * Runs tweens against a live engine and checks the values they write at chosen moments. Each test
 * starts one or more tweens on scene components, steps the engine by fixed time slices and then
 * reads the component back. Linear easing is set where a value is checked part of the way, since
 * the expected numbers are plain fractions of the distance. Tests that keep the default ease look
 * at the end value only, and the shakes are checked by their limits and repeatability, because
 * their path depends on the random seed.
 */
#include "engine/tween/Tweens.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Ease;
using engine::SceneObject;
using engine::Transform;
using engine::Tween;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

namespace {

// Members are built in the order they are declared, so the log capture and the engine exist before
// the node is created, and they are destroyed after everything declared below them. GoogleTest
// makes a new fixture for each test, so no tween or node pointer carries over.
class TweensTest : public ::testing::Test {
protected:
    // Four default steps make one second, so Frames(2) stands half way through a tween of length
    // 1.
    void Frames(int count, float step = 0.25f) { Eng.RunFrames(count, step); }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    SceneObject* Node = SceneObject::Create("Node");
    Transform* T = Node->AddComponent<Transform>();
};

// Compares each axis on its own with an absolute tolerance, so a failure shows which axis is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two tweens run on one transform at once and must not disturb each other. Half way, x is 2 + (6 -
// 2) / 2 = 4 and the scale is 1 + (3 - 1) / 2 = 2.
TEST_F(TweensTest, LocalMoveAndScaleReachTheirEnds) {
    T->SetLocalPosition({2, 0, 0});
    Tweens::LocalMove(T, {6, 4, 0}, 1).SetEase(Ease::Linear);
    Tweens::Scale(T, 3.0f, 1).SetEase(Ease::Linear);
    Frames(2);
    ExpectNear(T->LocalPosition(), {4, 2, 0});
    ExpectNear(T->LocalScale(), {2, 2, 2});
    Frames(2);
    ExpectNear(T->LocalPosition(), {6, 4, 0});
    ExpectNear(T->LocalScale(), {3, 3, 3});
}

// The target is a world position. With the parent at x = 100, reaching world x = 110 has to leave
// the child at local x = 10.
TEST_F(TweensTest, MoveWorksInWorldSpaceUnderAMovedParent) {
    auto* child = SceneObject::Create("Child", Node);
    auto* ct = child->AddComponent<Transform>();
    T->SetLocalPosition({100, 0, 0});
    Tweens::Move(ct, {110, 20, 0}, 1);
    Frames(4);
    ExpectNear(ct->Position(), {110, 20, 0});
    ExpectNear(ct->LocalPosition(), {10, 20, 0});
}

TEST_F(TweensTest, AnchoredMoveMovesTheRect) {
    auto* rect = SceneObject::Create("Rect")->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({0, 0});
    // One 0.25 s frame is half of this 0.5 s tween, hence the halved target below.
    Tweens::AnchoredMove(rect, {-40, 80}, 0.5f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(rect->AnchoredPosition().x, -20.0f, 1e-4f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 40.0f, 1e-4f);
}

// By default the end angle is moved by a full turn when that is nearer: from 350, a target of 10
// becomes 370, a turn of 20 degrees. The stored angle is not wrapped back below 360, so the test
// compares with 360 and 370. Exact mode goes down from 350 to 10 and passes 180 half way.
TEST_F(TweensTest, RotationTakesTheShortWayUnlessAskedForTheExactAngle) {
    T->SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotateZ(T, 10, 1).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(T->LocalEulerAngles().z, 360.0f, 1e-3f); // half way from 350 to 370
    Frames(2);
    EXPECT_NEAR(T->LocalEulerAngles().z, 370.0f, 1e-3f);

    auto* other = SceneObject::Create("Other")->AddComponent<Transform>();
    other->SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotateZ(other, 10, 1, engine::RotateMode::Exact).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(other->LocalEulerAngles().z, 180.0f, 1e-3f);
}

// The parent already turns the child by 30 degrees, so a world angle of 90 needs a local angle of
// 60.
TEST_F(TweensTest, WorldRotationAccountsForTheParents) {
    T->SetLocalEulerAngles({0, 0, 30});
    auto* child = SceneObject::Create("Child", Node)->AddComponent<Transform>();
    Tweens::RotateZ(child, 90, 1);
    Frames(4);
    EXPECT_NEAR(child->WorldZRotation(), 90.0f, 1e-3f);
    EXPECT_NEAR(child->LocalEulerAngles().z, 60.0f, 1e-3f);
}

TEST_F(TweensTest, ColourAndAlphaOfOneGraphicOrAGroup) {
    auto* graphic = Node->AddComponent<engine::Graphic>();
    graphic->SetColor({1, 0, 0, 1});
    Tweens::Tint(graphic, {0, 0, 1, 1}, 1).SetEase(Ease::Linear);
    auto* group = SceneObject::Create("Group")->AddComponent<engine::CanvasGroup>();
    Tweens::Fade(group, 0.0f, 1).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(graphic->GetColor().r, 0.5f, 1e-5f);
    EXPECT_NEAR(graphic->GetColor().b, 0.5f, 1e-5f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-5f);
    // A duration of zero must land on its target within one frame. The tint of the same graphic is
    // only half done at this point, and the alpha still has to read 0.2.
    Tweens::Fade(graphic, 0.2f, 0);
    Frames(1);
    EXPECT_NEAR(graphic->Alpha(), 0.2f, 1e-6f);
}

// Every graphic fades from its own starting alpha, so half way 1.0 has become 0.5 while 0.5 has
// become 0.25. They meet only at the end.
TEST_F(TweensTest, FadeTreeTakesEveryGraphicOfTheSubtreeToTheSameAlpha) {
    auto* a = Node->AddComponent<engine::Graphic>();
    auto* b = SceneObject::Create("Child", Node)->AddComponent<engine::Graphic>();
    auto* hidden = SceneObject::Create("Hidden", Node);
    auto* c = hidden->AddComponent<engine::Graphic>();
    hidden->SetActive(false);
    a->SetAlpha(1.0f);
    b->SetAlpha(0.5f);
    c->SetAlpha(0.5f);
    Tweens::FadeTree(Node, 0.0f, 1).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(a->Alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(b->Alpha(), 0.25f, 1e-5f);
    EXPECT_EQ(c->Alpha(), 0.5f); // inactive ones only when asked
    Frames(2);
    EXPECT_EQ(a->Alpha(), 0.0f);
    EXPECT_EQ(b->Alpha(), 0.0f);
}

// The path begins at the current position, here the origin, which is not in the list. The legs are
// 10 and 30 units long, so time is shared out by length and not by point: at half time 20 units
// are covered, 10 of them on the second leg.
TEST_F(TweensTest, PathRunsAtAnEvenSpeedThroughItsPoints) {
    Tweens::Path(T, {{10, 0, 0}, {10, 30, 0}}, 1, engine::PathSpace::Local).SetEase(Ease::Linear);
    Frames(1); // a quarter of 40 units: along the first leg
    ExpectNear(T->LocalPosition(), {10, 0, 0});
    Frames(1);
    ExpectNear(T->LocalPosition(), {10, 10, 0});
    Frames(2);
    ExpectNear(T->LocalPosition(), {10, 30, 0});
}

// Twenty frames of 0.05 s cover the whole second of the shake. The limit is checked on each axis
// separately, and the peak offset of the first ten frames is compared with that of the last ten to
// see the fading.
TEST_F(TweensTest, ShakeStaysWithinItsStrengthFadesAndEndsWhereItStarted) {
    engine::Random::Seed(7);
    T->SetLocalPosition({5, 5, 0});
    engine::ShakeSettings settings = Tweens::Shake(1.0f, 2.0f, 10, 90, false, true);
    // Strength is held per axis, so clearing z keeps the shake in the plane.
    settings.Strength.z = 0;
    Tweens::ShakePosition(T, settings);
    std::vector<float> offsets;
    for (int i = 0; i < 20; ++i) {
        Eng.RunFrame(0.05f);
        const Vector3 p = T->LocalPosition();
        offsets.push_back(Vector3::Distance(p, {5, 5, 0}));
        EXPECT_LE(std::fabs(p.x - 5), 2.0f + 1e-4f);
        EXPECT_LE(std::fabs(p.y - 5), 2.0f + 1e-4f);
    }
    ExpectNear(T->LocalPosition(), {5, 5, 0});
    // It does move, and the second half shakes less than the first.
    float first = 0;
    float second = 0;
    for (int i = 0; i < 10; ++i) {
        first = std::max(first, offsets[i]);
        second = std::max(second, offsets[10 + i]);
    }
    EXPECT_GT(first, 0.5f);
    EXPECT_LT(second, first);
}

// Samples are compared exactly, not within a tolerance, because the same seed must give the same
// sequence of numbers.
TEST_F(TweensTest, ShakeIsReplayedExactlyFromTheSameSeed) {
    auto run = [&](std::uint64_t seed) {
        engine::Random::Seed(seed);
        // Both runs need the same starting scale as well as the same seed, or the samples would
        // differ.
        T->SetLocalScale({1, 1, 1});
        Tweens::ShakeScale(T, Tweens::Shake(0.5f, 1.0f, 10, 90));
        std::vector<Vector3> samples;
        for (int i = 0; i < 5; ++i) {
            Eng.RunFrame(0.05f);
            samples.push_back(T->LocalScale());
        }
        // The five samples end at 0.25 s of a 0.5 s shake. These ten frames carry it past its end,
        // so the next run does not overlap with it.
        Eng.RunFrames(10, 0.05f);
        return samples;
    };
    const auto a = run(3);
    const auto b = run(3);
    const auto c = run(4);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    ExpectNear(T->LocalScale(), {1, 1, 1});
}

// The node starts at the origin, so whole offsets give whole positions and exact comparison is
// right. Six frames of 0.07 s reach 0.42 s, well inside the shake.
TEST_F(TweensTest, SnappedShakeGivesWholeNumbers) {
    engine::Random::Seed(11);
    Tweens::ShakePosition(T, Tweens::Shake(1.0f, 10.0f, 10, 90, true));
    for (int i = 0; i < 6; ++i) {
        Eng.RunFrame(0.07f);
        const Vector3 p = T->LocalPosition();
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
}

// A null target must not create a tween at all: the manager counts none, and the returned handle
// still accepts chained settings.
TEST_F(TweensTest, MissingTargetsAreLoggedAndGiveAnInactiveHandle) {
    Tween t = Tweens::LocalMove(nullptr, {1, 1, 1}, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(Log.HasWarning("LocalMove: no target"));
    t.SetEase(Ease::OutBack).SetDelay(1).OnComplete([] {}); // all harmless
    EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 0);
}

} // namespace
