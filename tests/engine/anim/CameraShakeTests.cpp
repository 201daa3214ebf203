/*
 * Runs shakes frame by frame on one scene object that carries both a Transform and a CameraShake,
 * and compares its local position with where it stood beforehand. Shaking needs frames from the
 * engine, whereas starting again or stopping restores the position within the call itself.
 */
#include "engine/anim/CameraShake.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using engine::CameraShake;
using engine::SceneObject;
using engine::Vector3;

namespace {

class CameraShakeTest : public ::testing::Test {
protected:
    testsupport::LogCapture Log;
    engine::Engine Eng;
    SceneObject* Camera = SceneObject::Create("Main Camera");
    engine::Transform* T = Camera->AddComponent<engine::Transform>();
    // Members are built in declaration order, so the log capture and the engine exist before the
    // scene object and its components.
    CameraShake* Shaker = Camera->AddComponent<CameraShake>();
};

TEST_F(CameraShakeTest, ShakesForItsDurationAndComesHome) {
    engine::Random::Seed(5);
    T->SetLocalPosition({0, 0, -10});
    Shaker->Duration = 0.5f;
    Shaker->Strength = 3;
    Shaker->Shake();
    EXPECT_TRUE(Shaker->IsShaking());
    bool moved = false;
    // Nine steps of 0.05 s reach 0.45 s, inside the 0.5 s duration, and one displaced frame is
    // enough.
    for (int i = 0; i < 9; ++i) {
        Eng.RunFrame(0.05f);
        moved = moved || !(T->LocalPosition() == Vector3{0, 0, -10});
    }
    EXPECT_TRUE(moved);
    // Two more steps make 0.55 s, past the end despite float rounding.
    Eng.RunFrames(2, 0.05f);
    EXPECT_FALSE(Shaker->IsShaking());
    EXPECT_EQ(T->LocalPosition(), (Vector3{0, 0, -10}));
}

TEST_F(CameraShakeTest, ANewShakeOrAStopPutsTheObjectBackFirst) {
    Shaker->Duration = 1;
    Shaker->Shake();
    Eng.RunFrames(3, 0.05f);
    Shaker->Shake(); // restarts from home, not from the shaken position
    EXPECT_EQ(T->LocalPosition(), Vector3{});
    Eng.RunFrames(3, 0.05f);
    Shaker->StopShake();
    EXPECT_EQ(T->LocalPosition(), Vector3{});
    EXPECT_FALSE(Shaker->IsShaking());
}

TEST_F(CameraShakeTest, RealTimeShakeRunsWhileTheGameIsPaused) {
    Shaker->Duration = 0.2f;
    Shaker->IgnoreTimeScale = true;
    // Scaled time now stands still, so 0.25 s of frames can end a 0.2 s shake only through real
    // time.
    engine::Time::SetTimeScale(0);
    Shaker->Shake();
    Eng.RunFrames(5, 0.05f);
    EXPECT_FALSE(Shaker->IsShaking());
}

TEST_F(CameraShakeTest, WithoutATransformNothingShakes) {
    auto* lone = SceneObject::Create("Lone")->AddComponent<CameraShake>();
    EXPECT_FALSE(lone->Shake().IsActive());
    EXPECT_TRUE(Log.HasWarning("no Transform to shake"));
}

} // namespace
