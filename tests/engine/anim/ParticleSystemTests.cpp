/*
 * Plays particle effects on an engine stepped mostly by 0.1 s and checks how many particles live
 * and whether the system still emits, plays or counts as alive. Effects are built on inactive
 * objects, configured, and then activated, because waking starts playback unless PlayOnAwake is
 * off. Emission time and particle lifetime run separately, so a system may be done emitting while
 * its particles live, or have none left while it still emits.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

using engine::ParticleBurst;
using engine::ParticleSystem;
using engine::SceneObject;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // A single shot of `count` particles at time 0, each living `lifetime` seconds.
    static void MakeBurst(ParticleSystem& ps, int count, float lifetime, float duration = 0.5f) {
        // Rate emission is off, so the particle count comes from the burst alone. The burst values
        // are time, count, cycles and interval; with a single cycle the interval has no effect on
        // the count.
        ps.Looping = false;
        ps.Duration = duration;
        ps.StartLifetime = lifetime;
        ps.RateOverTime = 0;
        ps.Bursts = {ParticleBurst{0, count, 1, 0.01f}};
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    // This calls a member function declared further down, which a default member initializer may
    // do. It needs the engine above it to be constructed already.
    SceneObject* Node = Make("Effect");

    SceneObject* Make(const char* name, SceneObject* parent = nullptr) {
        SceneObject* node = SceneObject::Create(name, parent);
        node->SetActive(false); // components set up before they wake
        return node;
    }
};

TEST_F(ParticleSystemTest, ASingleShotIsAliveUntilItsLastParticleDies) {
    auto* ps = Node->AddComponent<ParticleSystem>();
    MakeBurst(*ps, 5, 1.0f);
    Node->SetActive(true); // plays on awake
    Eng.RunFrame(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 5);
    EXPECT_TRUE(ps->IsAlive());
    Eng.RunFrames(5, 0.1f); // 0.6 s: done emitting, particles still live
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());
    Eng.RunFrames(4, 0.1f); // 1.0 s: emitted at 0, they die now
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->IsStopped());
}

TEST_F(ParticleSystemTest, BurstsWithHugeCycleCountsFireOnlyTheCyclesOfTheFrame) {
    struct Case {
        const char* Name;
        float Interval;
        int AfterFirstFrame; // 0.1 s
    };
    // With 0.01 s between cycles, the first 0.1 s holds the cycles at 0 and at 0.1 and those
    // between, 11 of 2 particles each, so 22. With no interval all cycles are due at once, and the
    // particle limit has to end the work, or the loop would run through the largest int.
    const Case cases[] = {
        {"0.01 s apart: cycles at 0, 0.01 .. 0.1", 0.01f, 11 * 2},
        {"all at once: every cycle, capped by the particle limit", 0.0f, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneObject* node = Make("Burst");
        auto* ps = node->AddComponent<ParticleSystem>();
        ps->Looping = false;
        // Duration and lifetime far exceed the one frame run, so no particle dies before the
        // count.
        ps->Duration = 1000;
        ps->StartLifetime = 1000;
        ps->RateOverTime = 0;
        ps->Bursts = {ParticleBurst{0, 2, std::numeric_limits<int>::max(), c.Interval}};
        node->SetActive(true);
        Eng.RunFrame(0.1f);
        EXPECT_EQ(ps->ParticleCount(), c.AfterFirstFrame);
        // Removes this case's system at once, so it does not run along in the next case's frame.
        engine::DestroyImmediate(node);
    }
}

TEST_F(ParticleSystemTest, RateEmitsOverTheDuration) {
    auto* ps = Node->AddComponent<ParticleSystem>();
    ps->Looping = false;
    ps->Duration = 1;
    ps->RateOverTime = 10;
    ps->StartLifetime = 5;
    Node->SetActive(true);
    // At 10 per second, 0.5 s gives 5 particles. The next ten frames reach 1.5 s, but emission
    // ends with the duration at 1 s, so the count halts at 10. The 5 s lifetime keeps early
    // particles from dropping out of it.
    Eng.RunFrames(5, 0.1f);
    EXPECT_EQ(ps->ParticleCount(), 5);
    Eng.RunFrames(10, 0.1f);
    EXPECT_EQ(ps->ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, ALoopingSystemRepeatsItsBurstsAndStaysAlive) {
    auto* ps = Node->AddComponent<ParticleSystem>();
    MakeBurst(*ps, 3, 10.0f, 1.0f);
    ps->Looping = true;
    Node->SetActive(true);
    // Three cycles of 3 particles make 9, all still there because they live 10 s. After 2.5 s the
    // system's time has wrapped to 0.5 within its 1 s cycle.
    Eng.RunFrames(25, 0.1f); // cycles start at 0, 1 and 2
    EXPECT_EQ(ps->ParticleCount(), 9);
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_NEAR(ps->Time(), 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOnUnlessCleared) {
    auto* ps = Node->AddComponent<ParticleSystem>();
    MakeBurst(*ps, 4, 1.0f, 5.0f);
    Node->SetActive(true);
    Eng.RunFrame(0.1f);
    // A plain stop ends emission only. Ten more frames bring the particles to 1.1 s, past their 1
    // s lifetime, and only then is the system no longer alive.
    ps->Stop();
    EXPECT_TRUE(ps->IsAlive());
    Eng.RunFrames(10, 0.1f);
    EXPECT_FALSE(ps->IsAlive());

    // Playing after a stop starts over from time 0, so the burst fires again.
    ps->Play();
    Eng.RunFrame(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 4);
    ps->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ChildrenPlayAndCountForIsAlive) {
    auto* parent = Node->AddComponent<ParticleSystem>();
    MakeBurst(*parent, 1, 0.2f);
    // Neither system may start by waking, since the test compares playing with and without
    // children.
    parent->PlayOnAwake = false;
    SceneObject* childNode = Make("Sparks", Node);
    auto* child = childNode->AddComponent<ParticleSystem>();
    MakeBurst(*child, 2, 2.0f);
    child->PlayOnAwake = false;
    childNode->SetActive(true);
    Node->SetActive(true);

    parent->Play(false);
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    // Clearing leaves no particle of this first play to disturb the second.
    parent->Stop(false, engine::ParticleStopBehavior::StopEmittingAndClear);

    parent->Play(); // with children
    EXPECT_TRUE(child->IsPlaying());
    // After 1 s the parent is past its 0.5 s of emission and its particle's 0.2 s, while the
    // child's particles live for 2 s. The flag decides whether they count.
    Eng.RunFrames(10, 0.1f);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));
    childNode->SetActive(false); // a hidden child does not keep the effect alive
    EXPECT_FALSE(parent->IsAlive(true));
}

TEST_F(ParticleSystemTest, StartDelayPostponesEmission) {
    auto* ps = Node->AddComponent<ParticleSystem>();
    MakeBurst(*ps, 2, 1.0f);
    ps->StartDelay = 0.3f;
    Node->SetActive(true);
    // At 0.2 s the 0.3 s delay still holds. The third frame reaches its end and fires the burst
    // set at time 0 in that same frame.
    Eng.RunFrames(2, 0.1f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsAlive()); // waiting counts as alive
    Eng.RunFrame(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 2);
}

TEST_F(ParticleSystemTest, ABurstSetByCodeEmitsExactlyItsCount) {
    auto* ps = Node->AddComponent<ParticleSystem>();
    ps->PlayOnAwake = false;
    ps->Looping = false;
    ps->RateOverTime = 0;
    Node->SetActive(true);
    ps->SetBurst(0, ParticleBurst{0, 7, 1, 1});
    EXPECT_EQ(ps->BurstCount(), 1);
    ps->Play();
    // Three frames rather than one, so a burst repeated in later frames would show as more than 7.
    Eng.RunFrames(3, 0.1f);
    EXPECT_EQ(ps->ParticleCount(), 7);
    ps->SetBurst(5, ParticleBurst{}); // not the next index: ignored
    EXPECT_EQ(ps->BurstCount(), 1);
}

TEST_F(ParticleSystemTest, LifetimeMultiplierOfAConstantLifetimeIsTheLifetime) {
    auto* ps = Node->AddComponent<ParticleSystem>();
    ps->StartLifetime = 1.5f;
    ps->Duration = 2;
    // 1.5, 2 and 3.5 are exact in binary, so the sum can be compared without a tolerance.
    EXPECT_EQ(ps->StartLifetimeMultiplier() + ps->Duration, 3.5f);
}

TEST_F(ParticleSystemTest, ScaledTimeStallsAndUnscaledRuns) {
    auto* ps = Node->AddComponent<ParticleSystem>();
    MakeBurst(*ps, 1, 0.3f);
    Node->SetActive(true);
    Eng.RunFrame(0.1f);
    // The particle is 0.1 s old here and the ten stalled frames add nothing. Three unscaled frames
    // take it to 0.4 s, past its 0.3 s lifetime, and a fourth brings the system to the end of its
    // 0.5 s duration.
    engine::Time::SetTimeScale(0);
    Eng.RunFrames(10, 0.1f);
    EXPECT_TRUE(ps->IsAlive());
    ps->UseUnscaledTime = true;
    Eng.RunFrames(3, 0.1f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsAlive()); // still inside its 0.5 s of emission
    Eng.RunFrame(0.1f);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionAndHidingClears) {
    auto* ps = Node->AddComponent<ParticleSystem>();
    MakeBurst(*ps, 50, 5.0f);
    ps->MaxParticles = 20;
    Node->SetActive(true);
    Eng.RunFrame(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 20);
    // Hiding drops the particles within the call, with no frame needed.
    Node->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    Node->SetActive(true); // plays again from the start
    Eng.RunFrame(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 20);
}

} // namespace
