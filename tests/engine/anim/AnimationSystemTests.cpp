/*
 * Runs whole engine frames to pin down when the animation phase happens and who takes part in it.
 * A client joins when it is enabled and leaves when it is disabled or destroyed, and the system
 * belongs to the current engine. Probe writes its callbacks into a list, which gives the tests the
 * order within a frame. The later tests cover engines that follow or enclose one another, and a
 * client removed in the middle of the pass.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records the phase order of a frame.
class Probe : public engine::Component, public engine::AnimationSystem::Client {
public:
    explicit Probe(std::vector<std::string>* log) : Log(log) {}
    Probe(const Probe&) = default;
    void AdvanceAnimation(float scaled, float unscaled) override {
        Log->push_back("advance " + std::to_string(scaled) + " " + std::to_string(unscaled));
    }
    // Borrowed from the test. The tests declare the list after the engine, so it is destroyed
    // first, and nothing that can run during engine teardown may write to it.
    std::vector<std::string>* Log;

protected:
    void OnEnable() override { StartAnimating(); }
    void OnDisable() override { StopAnimating(); }
    void LateUpdate() override { Log->push_back("late"); }
};

TEST(AnimationSystemTest, PlayersAdvanceAfterLateUpdateAndAfterTheTweens) {
    testsupport::LogCapture log;
    engine::Engine eng;
    std::vector<std::string> order;
    engine::SceneObject::Create("Probe")->AddComponent<Probe>(&order);
    engine::Tweens::Value(0, 1, 1, [&](float) { order.push_back("tween"); });
    eng.RunFrame(0.25f);
    // The exact list also shows that creating the tween does not call its callback. std::to_string
    // prints six decimals, hence 0.250000.
    EXPECT_EQ(order, (std::vector<std::string>{"late", "tween", "advance 0.250000 0.250000"}));
}

TEST(AnimationSystemTest, OnlyEnabledActivePlayersAdvance) {
    testsupport::LogCapture log;
    engine::Engine eng;
    std::vector<std::string> order;
    auto* node = engine::SceneObject::Create("Probe");
    auto* probe = node->AddComponent<Probe>(&order);
    EXPECT_EQ(engine::AnimationSystem::Current().ClientCount(), 1);
    probe->SetEnabled(false);
    node->SetActive(false);
    eng.RunFrame(0.25f);
    EXPECT_TRUE(order.empty());
    node->SetActive(true);
    probe->SetEnabled(true);
    // The probe is registered again at this point, so destroying it has to take it off the client
    // list.
    engine::Object::DestroyImmediate(node);
    eng.RunFrame(0.25f);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(engine::AnimationSystem::Current().ClientCount(), 0);
}

TEST(AnimationSystemTest, EachEngineHasItsOwnSystemAndANewEngineStartsClean) {
    testsupport::LogCapture log;
    for (int round = 0; round < 3; ++round) {
        engine::Engine eng; // often at the address of the last one
        // Asked before this round creates a tween or player; a system left from the previous round
        // would show up here.
        engine::AnimationSystem* system = engine::AnimationSystem::Existing();
        EXPECT_EQ(system, nullptr);
        float value = 0;
        engine::Tweens::Value(0, 10, 1, [&](float v) { value = v; }).SetEase(engine::Ease::Linear);
        EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 1);
        eng.RunFrame(0.25f);
        // A quarter of the one-second tween from 0 to 10; the linear ease makes the value
        // proportional to time.
        EXPECT_NEAR(value, 2.5f, 1e-5f);
        // A tween still running when its engine goes away is dropped with it.
    }
}

TEST(AnimationSystemTest, ANestedEngineDoesNotAdvanceTheOuterOnesPlayers) {
    testsupport::LogCapture log;
    engine::Engine outer;
    float outerValue = 0;
    engine::Tweens::Value(0, 10, 1, [&](float v) { outerValue = v; }).SetEase(engine::Ease::Linear);
    {
        engine::Engine inner;
        float innerValue = 0;
        engine::Tweens::Value(0, 10, 1, [&](float v) { innerValue = v; }).SetEase(engine::Ease::Linear);
        inner.RunFrame(0.5f);
        EXPECT_GT(innerValue, 0.0f);
        EXPECT_EQ(outerValue, 0.0f);
    }
    outer.RunFrame(0.25f);
    // Only the outer frame counts: 0.25 x 10 = 2.5. Had the inner frame of 0.5 leaked in, it would
    // be 7.5.
    EXPECT_NEAR(outerValue, 2.5f, 1e-5f);
}

TEST(AnimationSystemTest, APlayerDestroyedByAnotherPlayersEventIsSkippedSafely) {
    testsupport::LogCapture log;
    engine::Engine eng;
    auto* victim = engine::SceneObject::Create("Victim");
    victim->AddComponent<engine::CanvasGroup>();
    auto* victimPlayer = victim->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->Name = "Fade";
    clip->Length = 1;
    clip->Curves = {{"", engine::AnimatedProperty::GroupAlpha, engine::AnimationCurve::Linear(0, 0, 1, 1)}};
    victimPlayer->AddClip(clip);

    std::vector<std::string> order;
    // Registered first, so it advances before the victim; destroys it on its first advance.
    struct Killer : Probe {
        using Probe::Probe;
        engine::SceneObject* Target = nullptr;
        void AdvanceAnimation(float, float) override {
            if (Target) {
                engine::Object::DestroyImmediate(Target);
                // Cleared so that the second frame does not destroy the same object again.
                Target = nullptr;
            }
        }
    };
    auto* killer = engine::SceneObject::Create("Killer")->AddComponent<Killer>(&order);
    // Re-register the victim after the killer.
    victim->SetActive(false);
    victim->SetActive(true);
    // Play has to follow the toggling, since deactivation stops a player's clips.
    victimPlayer->Play("Fade");
    killer->Target = victim;
    eng.RunFrame(0.25f);
    // The first frame removes the victim during the pass; the second walks the client list after
    // that removal. The killer remains as the one client.
    eng.RunFrame(0.25f);
    EXPECT_EQ(engine::AnimationSystem::Current().ClientCount(), 1);
}

} // namespace
