/*
 * Runs tweens through real engine frames and checks the written value, the callbacks and the
 * handle's state at known times. A tween comes from a factory call, is configured by chained
 * setters and then advances as frames run. Many tests use a linear 0 to 10 tween lasting one
 * second with quarter-second frames, so each frame adds 2.5 and the steps are exact in binary
 * floating point. Handles stay usable after their tween has ended, which the tests on killing and
 * completing rely on.
 */
#include "engine/tween/Tween.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // Runs frames of `step` seconds until `seconds` have passed.
    void Advance(float seconds, float step = 0.25f) {
        // The small slack stops rounding in the running sum from adding a frame. Advance(1.25f)
        // runs five frames of 0.25 s; a time that is not a multiple of the step is rounded up to a
        // whole frame.
        for (float done = 0; done < seconds - 1e-6f; done += step) {
            Eng.RunFrame(step);
        }
    }
    // Sets the ease explicitly because the default is not linear. The setter writes to the
    // fixture's Value, so two tweens made this way overwrite each other's result.
    Tween Linear(float from, float to, float duration) {
        return Tweens::Value(from, to, duration, [this](float v) { Value = v; }).SetEase(Ease::Linear);
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    // -1 lies outside the ranges tweened into it, so it means that no tween has written yet.
    float Value = -1;
    std::vector<std::string> Calls;
};

TEST_F(TweenTest, ValueAtKnownTimesForEachEase) {
    const Ease eases[] = {Ease::Linear,  Ease::InSine,    Ease::OutQuad,   Ease::InOutCubic,
                          Ease::OutBack, Ease::OutBounce, Ease::InElastic, Ease::InOutExpo};
    for (Ease ease : eases) {
        // The setter refers to this local. The four frames below add up to the full second, so the
        // tween has ended before the variable goes out of scope.
        float v = -1;
        Tweens::Value(0, 10, 1, [&v](float x) { v = x; }).SetEase(ease);
        for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
            Eng.RunFrame(0.25f);
            EXPECT_NEAR(v, 10.0f * engine::Easing::Evaluate(ease, t), 1e-4f)
                << engine::Easing::Name(ease) << " at " << t;
        }
    }
    // Finished tweens leave the manager by themselves unless auto-kill is switched off.
    EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::Value(0, 1, 1, [this](float v) { Value = v; });
    Eng.RunFrame(0.25f);
    // OutQuad gives 1 - 0.75^2 = 0.4375 at a quarter of the way, where a linear ease would give
    // 0.25.
    EXPECT_NEAR(Value, 0.4375f, 1e-6f);
}

TEST_F(TweenTest, DelayWaitsBeforeStartingAndDoesNotRepeatPerLoop) {
    Linear(0, 10, 1).SetDelay(0.5f).SetLoops(2).OnStart([this] { Calls.push_back("start"); });
    Eng.RunFrame(0.25f);
    // With 0.25 s of the 0.5 s delay gone, neither the setter nor OnStart has run.
    EXPECT_EQ(Value, -1.0f);
    EXPECT_TRUE(Calls.empty());
    Eng.RunFrames(2, 0.25f); // 0.25 s into the first loop
    EXPECT_NEAR(Value, 2.5f, 1e-5f);
    EXPECT_EQ(Calls, std::vector<std::string>{"start"});
    // 1.75 s have now passed: 0.5 of delay, one full loop and 0.25 s of the second. Had the delay
    // been repeated, the second loop would not begin before 2.0 s.
    Advance(1.0f); // second loop begins straight away
    EXPECT_NEAR(Value, 2.5f, 1e-5f);
}

TEST_F(TweenTest, RestartLoopsEachRunFromStartToEnd) {
    int steps = 0;
    int completes = 0;
    // OnStepComplete fires at the end of each loop, the last included, while OnComplete fires once
    // after all of them. At 3.0 s that makes three steps and one completion.
    Linear(0, 10, 1).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    Advance(1.25f);
    EXPECT_NEAR(Value, 2.5f, 1e-5f);
    EXPECT_EQ(steps, 1);
    Advance(1.75f);
    EXPECT_EQ(Value, 10.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    // Frames after the end must not report completion again.
    Advance(1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, YoyoLoopsGoBackAndEndAtTheStartAfterAnEvenCount) {
    // The second loop runs backwards: 1.25 s is 0.25 s into it, giving 10 - 2.5 = 7.5, and at 2 s
    // the value is back at 0.
    Linear(0, 10, 1).SetLoops(2, LoopType::Yoyo);
    Advance(0.5f);
    EXPECT_NEAR(Value, 5.0f, 1e-5f);
    Advance(0.75f);
    EXPECT_NEAR(Value, 7.5f, 1e-5f);
    Advance(0.75f);
    EXPECT_EQ(Value, 0.0f);
}

TEST_F(TweenTest, IncrementalLoopsContinueFromThePreviousEnd) {
    // Each loop starts where the last one ended. Half way through the second, at 1.5 s, the value
    // is 10 + 5 = 15, and the end is 20 rather than 10.
    Linear(0, 10, 1).SetLoops(2, LoopType::Incremental);
    Advance(1.5f);
    EXPECT_NEAR(Value, 15.0f, 1e-5f);
    Advance(0.5f);
    EXPECT_EQ(Value, 20.0f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    bool completed = false;
    // A loop count of -1 means endless. After 10.25 s ten loops are done and the eleventh is 0.25
    // s in, so the value is 2.5.
    Tween t = Linear(0, 10, 1).SetLoops(-1).OnComplete([&] { completed = true; });
    Advance(10.25f);
    EXPECT_NEAR(Value, 2.5f, 1e-4f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(t.CompletedLoops(), 10);
    // Completing an endless tween ends the loop it is in.
    t.Complete();
    EXPECT_EQ(Value, 10.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompleting) {
    Tween t = Linear(0, 10, 1).OnComplete([this] { Calls.push_back("complete"); }).OnKill([this] {
        Calls.push_back("kill");
    });
    Eng.RunFrame(0.25f);
    // A plain kill leaves the last written value in place and runs OnKill but not OnComplete.
    t.Kill();
    Eng.RunFrame(0.25f);
    EXPECT_NEAR(Value, 2.5f, 1e-5f);
    EXPECT_EQ(Calls, std::vector<std::string>{"kill"});
    EXPECT_FALSE(t.IsActive());
    t.Kill(); // a second kill does nothing
    // Completing through a dead handle is ignored too: no callback is added and the value does not
    // jump.
    t.Complete();
    EXPECT_EQ(Calls.size(), 1u);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsCompletionFirst) {
    Tween t = Linear(0, 10, 1)
                  .OnUpdate([this] { Calls.push_back("update"); })
                  .OnComplete([this] { Calls.push_back("complete"); })
                  .OnKill([this] { Calls.push_back("kill"); });
    Eng.RunFrame(0.25f);
    // Removes the update logged by the ordinary frame, leaving only the calls made by Kill(true).
    // The jump to the end itself counts as an update.
    Calls.clear();
    t.Kill(true);
    EXPECT_EQ(Value, 10.0f);
    EXPECT_EQ(Calls, (std::vector<std::string>{"update", "complete", "kill"}));
}

TEST_F(TweenTest, CompleteBeforeTheDelayEndsStillShowsTheEnd) {
    Tween t = Linear(0, 10, 1).SetDelay(5);
    // No frame has run and the delay is still pending, yet Complete writes the end value
    // immediately.
    t.Complete();
    EXPECT_EQ(Value, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RewindRestoresTheStartAndRestartPlaysAgain) {
    int completes = 0;
    // With auto-kill off the tween stays active after completing, which is what makes Rewind and
    // Restart possible.
    Tween t = Linear(0, 10, 1).SetAutoKill(false).OnComplete([&] { ++completes; });
    Advance(1.0f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());
    // Rewind writes the start value at once and leaves the tween stopped, so the half second that
    // follows changes nothing.
    t.Rewind();
    EXPECT_EQ(Value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    Advance(0.5f);
    EXPECT_EQ(Value, 0.0f);
    // Restart plays the full length again, so OnComplete fires a second time.
    t.Restart();
    Advance(0.5f);
    EXPECT_NEAR(Value, 5.0f, 1e-5f);
    Advance(0.5f);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tween t = Linear(0, 10, 1);
    Eng.RunFrame(0.25f);
    t.Pause();
    Advance(1.0f);
    EXPECT_NEAR(Value, 2.5f, 1e-5f);
    // Toggling a paused tween resumes it. The paused second is not counted: 0.25 s before and 0.25
    // s after give 5.
    t.TogglePause();
    Eng.RunFrame(0.25f);
    EXPECT_NEAR(Value, 5.0f, 1e-5f);
}

TEST_F(TweenTest, TimeScaleZeroStallsScaledTweensOnly) {
    float scaled = -1;
    float unscaled = -1;
    Tweens::Value(0, 10, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    // SetUpdate(true) puts the tween on unscaled time. It reaches 0.75 s and 7.5 while the scaled
    // one waits at 2.5.
    Tweens::Value(0, 10, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    Eng.RunFrame(0.25f);
    engine::Time::SetTimeScale(0);
    Advance(0.5f);
    EXPECT_NEAR(scaled, 2.5f, 1e-5f);
    EXPECT_NEAR(unscaled, 7.5f, 1e-5f);
    engine::Time::SetTimeScale(0.5f);
    // At half speed a 0.25 s frame adds 0.125 s to the scaled tween, taking it from 2.5 to 3.75.
    Eng.RunFrame(0.25f);
    EXPECT_NEAR(scaled, 3.75f, 1e-5f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstFrameEvenWhenTimeStands) {
    engine::Time::SetTimeScale(0);
    bool completed = false;
    // A zero-length tween must finish although the scaled frame time is 0. Start and end are
    // equal, but the change from -1 shows that the setter was still called.
    Tweens::Value(1, 1, 0, [this](float v) { Value = v; }).OnComplete([&] { completed = true; });
    Eng.RunFrame(0.25f);
    EXPECT_EQ(Value, 1.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStarts) {
    float x = 1;
    // The getter is read when the delay ends, not at creation. From 2 to 3, half a second in,
    // gives 2.5; a start of 1 would have given 2.
    Tweens::To([&] { return x; }, [&](float v) { x = v; }, 3.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f);
    x = 2; // changed before the delay is over
    Eng.RunFrames(3, 0.25f);
    EXPECT_NEAR(x, 2.5f, 1e-5f);
}

TEST_F(TweenTest, ADestroyedTargetKillsItsTweensWithoutCallbacks) {
    auto* node = engine::SceneObject::Create("Card");
    auto* transform = node->AddComponent<engine::Transform>();
    bool called = false;
    Tween t =
        Tweens::LocalMove(transform, {10, 0, 0}, 1).OnComplete([&] { called = true; }).OnKill([&] { called = true; });
    Eng.RunFrame(0.25f);
    // Unlike Kill, losing the target runs neither OnComplete nor OnKill, so callbacks that use the
    // destroyed object are not entered.
    engine::Object::DestroyImmediate(node);
    Eng.RunFrame(0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(called);
    EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetReachesOnlyThatTarget) {
    auto* a = engine::SceneObject::Create("A")->AddComponent<engine::Transform>();
    auto* b = engine::SceneObject::Create("B")->AddComponent<engine::Transform>();
    Tween moveA = Tweens::LocalMove(a, {1, 0, 0}, 1);
    Tween scaleA = Tweens::Scale(a, 2.0f, 1);
    Tween moveB = Tweens::LocalMove(b, {1, 0, 0}, 1);
    auto& manager = engine::TweenManager::Current();
    EXPECT_TRUE(manager.IsTweening(a));
    EXPECT_EQ(manager.TweensOf(a).size(), 2u);
    // Returns how many tweens were stopped, here the move and the scale.
    EXPECT_EQ(manager.Kill(a), 2);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_TRUE(moveB.IsActive());
    EXPECT_FALSE(manager.IsTweening(a));
    // A null target matches nothing and must not act as a wildcard; moveB is still running at this
    // point.
    EXPECT_EQ(manager.Kill(nullptr), 0);
}

TEST_F(TweenTest, KillByIdAndKillAll) {
    auto& manager = engine::TweenManager::Current();
    Tween a = Linear(0, 1, 1).SetId("bar");
    Tween b = Linear(0, 1, 1);
    EXPECT_EQ(manager.KillById("bar"), 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    // Only b is left to count. Passing true completes it first, so Value reaches 1 without a frame
    // having run.
    EXPECT_EQ(manager.KillAll(true), 1);
    EXPECT_EQ(Value, 1.0f);
}

TEST_F(TweenTest, ACallbackThatThrowsEndsOnlyItsTween) {
    float other = -1;
    // The exception is caught and logged by the update. The throwing tween is dropped, and the
    // other one keeps its pace through both frames.
    Tween bad = Linear(0, 10, 1).OnUpdate([] { throw std::runtime_error("boom"); });
    Tweens::Value(0, 10, 1, [&](float v) { other = v; }).SetEase(Ease::Linear);
    Eng.RunFrame(0.25f);
    EXPECT_TRUE(Log.HasError("boom"));
    EXPECT_FALSE(bad.IsActive());
    Eng.RunFrame(0.25f);
    EXPECT_NEAR(other, 5.0f, 1e-5f);
}

TEST_F(TweenTest, ATweenStartedByACallbackBeginsNextFrame) {
    float second = -1;
    Linear(0, 1, 0.25f).OnComplete([&] {
        // Created while the manager is updating, this tween does not advance in that frame; its
        // first quarter second is the next one.
        Tweens::Value(0, 10, 1, [&](float v) { second = v; }).SetEase(Ease::Linear);
    });
    Eng.RunFrame(0.25f);
    EXPECT_EQ(second, -1.0f);
    Eng.RunFrame(0.25f);
    EXPECT_NEAR(second, 2.5f, 1e-5f);
}

TEST_F(TweenTest, KillingItselfFromOnUpdateStopsAtOnce) {
    int updates = 0;
    // Declared before the assignment so the callback can capture the handle by reference. The
    // callback first runs in a later frame, when the handle is already set.
    Tween t;
    t = Linear(0, 10, 1).OnUpdate([&] {
        ++updates;
        t.Kill();
    });
    Advance(1.0f);
    EXPECT_EQ(updates, 1);
    // The value is written before OnUpdate runs, so the first frame's 2.5 remains, and no later
    // frame changes it.
    EXPECT_NEAR(Value, 2.5f, 1e-5f);
}

// The curve's full length is stretched over the tween, whatever the two durations are. The 2 s
// curve peaks at 1 s, so the 1 s tween reaches its end value half way.
TEST_F(TweenTest, DesignerCurveEaseReadsTheCurveOverItsOwnSpan) {
    // A curve over 0..2 s rising linearly to 1 at 1 s, then holding.
    Tweens::Value(0, 10, 1, [this](float v) {
        Value = v;
    }).SetEase(engine::AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 0}, {2, 1, 0, 0}}));
    Eng.RunFrame(0.25f); // t = 0.25 reads the curve at 0.5
    EXPECT_NEAR(Value, 5.0f, 1e-4f);
    Eng.RunFrame(0.25f); // at 1.0
    EXPECT_NEAR(Value, 10.0f, 1e-4f);
}

TEST_F(TweenTest, QueriesOfAHandle) {
    Tween t = Linear(0, 1, 2).SetLoops(3);
    // The total covers all loops, 3 * 2 = 6 s; passing false asks for a single loop.
    EXPECT_EQ(t.Duration(), 6.0f);
    EXPECT_EQ(t.Duration(false), 2.0f);
    Advance(2.5f);
    EXPECT_NEAR(t.Elapsed(), 2.5f, 1e-5f);
    EXPECT_NEAR(t.Elapsed(false), 0.5f, 1e-5f);
    // The percentage refers to the current loop: 0.5 / 2 = 0.25, not 2.5 / 6.
    EXPECT_NEAR(t.ElapsedPercentage(), 0.25f, 1e-5f);
    EXPECT_EQ(t.Loops(), 3);
    // A default handle refers to no tween. Its queries answer false or zero, and commands on it do
    // nothing.
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Duration(), 0.0f);
    empty.Kill(); // harmless
}

} // namespace
