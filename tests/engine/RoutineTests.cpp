/*
 * Checks when the steps of a coroutine routine run in relation to engine frames, and what stops
 * it. Tests start routines on a component or on the engine, advance time by hand with RunFrame,
 * and read the progress from a list of step names or a counter. Starting a routine runs its first
 * step at once, so a counter that ticks once per frame stands at n + 1 after n frames. Routines
 * write through references into the fixture or the test body, so those targets have to outlive the
 * last frame that is run.
 */
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using engine::Engine;
using engine::Routine;
using engine::SceneObject;

namespace {

class Host : public engine::Component {};

// Members are built in the order they are declared, and that order matters: the engine has to
// exist before Create places an object in it, and the object before it can take a component.
class RoutineTest : public ::testing::Test {
protected:
    testsupport::LogCapture Log;
    Engine Eng;
    SceneObject* Object = SceneObject::Create("Host");
    Host* H = Object->AddComponent<Host>();
    std::vector<std::string> Steps;
};

Routine CoSteps(std::vector<std::string>& steps) {
    steps.push_back("first");
    co_await engine::NextFrame();
    steps.push_back("second");
    co_await engine::NextFrame();
    steps.push_back("third");
}

TEST_F(RoutineTest, FirstStepRunsBeforeStartReturnsThenOneStepPerFrame) {
    auto handle = H->StartRoutine(CoSteps(Steps));
    EXPECT_EQ(Steps, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(handle.IsRunning());
    Eng.RunFrame(0.016f);
    EXPECT_EQ(Steps.size(), 2u);
    Eng.RunFrame(0.016f);
    EXPECT_EQ(Steps.size(), 3u);
    EXPECT_FALSE(handle.IsRunning());
    // The frame that runs the last step also drops the routine from the engine's count; no further
    // frame is needed to clean up.
    EXPECT_EQ(Eng.RunningRoutineCount(), 0);
}

Routine CoChild(std::vector<std::string>& steps) {
    steps.push_back("child-1");
    co_await engine::NextFrame();
    steps.push_back("child-2");
}

Routine CoParent(std::vector<std::string>& steps) {
    steps.push_back("parent-1");
    co_await CoChild(steps);
    steps.push_back("parent-2");
}

TEST_F(RoutineTest, NestedRoutineRunsItsFirstStepAtOnceAndResumesTheParentWhenDone) {
    H->StartRoutine(CoParent(Steps));
    EXPECT_EQ(Steps, (std::vector<std::string>{"parent-1", "child-1"}));
    Eng.RunFrame(0.016f);
    // The child ends and the parent goes on within the same frame, so nesting costs no extra
    // frame.
    EXPECT_EQ(Steps, (std::vector<std::string>{"parent-1", "child-1", "child-2", "parent-2"}));
}

// Never ends by itself, so a counter that stops growing proves that something stopped the routine.
Routine CoForever(int& ticks) {
    for (;;) {
        ticks++;
        co_await engine::NextFrame();
    }
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    int ticks = 0;
    auto handle = H->StartRoutine(CoForever(ticks));
    Eng.RunFrames(2, 0.016f);
    // One tick comes from the start and two from the frames.
    EXPECT_EQ(ticks, 3);
    Object->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    Object->SetActive(true);
    Eng.RunFrames(2, 0.016f);
    // Activating the object again does not revive a routine that was stopped when it went
    // inactive.
    EXPECT_EQ(ticks, 3);

    int other = 0;
    auto second = H->StartRoutine(CoForever(other));
    engine::Destroy(H);
    Eng.RunFrame(0.016f); // still alive during this frame, gone at its end
    Eng.RunFrame(0.016f);
    EXPECT_FALSE(second.IsRunning());
    // One tick comes from the start and one from the frame at whose end the component goes away;
    // the second frame adds none.
    EXPECT_EQ(other, 2);
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopItsRoutines) {
    int ticks = 0;
    H->StartRoutine(CoForever(ticks));
    H->SetEnabled(false);
    Eng.RunFrames(2, 0.016f);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithAWarning) {
    Object->SetActive(false);
    int ticks = 0;
    auto handle = H->StartRoutine(CoForever(ticks));
    EXPECT_FALSE(handle.IsRunning());
    // The refusal comes before the first step, so not even the initial tick happens.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(Log.HasWarning("inactive"));
}

TEST_F(RoutineTest, StopByHandleAndByName) {
    int a = 0, b = 0, c = 0;
    auto ha = H->StartRoutine(CoForever(a));
    H->StartRoutine("named", CoForever(b));
    auto hc = H->StartRoutine("other", CoForever(c));
    ha.Stop();
    H->StopRoutine("named");
    Eng.RunFrames(2, 0.016f);
    // Both stopped routines keep the tick from their start, while the third adds two frames to
    // reach 3.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 3);
    H->StopAllRoutines();
    EXPECT_FALSE(hc.IsRunning());
}

Routine CoWait(double seconds, bool realtime, bool& done) {
    if (realtime) {
        co_await engine::WaitSecondsRealtime(seconds);
    } else {
        co_await engine::WaitSeconds(seconds);
    }
    done = true;
}

TEST_F(RoutineTest, ScaledWaitsStallAtTimeScaleZeroWhileRealtimeWaitsGoOn) {
    bool scaled = false, real = false;
    H->StartRoutine(CoWait(0.5, false, scaled));
    H->StartRoutine(CoWait(0.5, true, real));
    // Both waits have begun by now. At scale 0 the 40 frames add nothing to scaled time, while
    // 0.64 s of real time passes the 0.5 s wait.
    engine::Time::SetTimeScale(0);
    Eng.RunFrames(40, 0.016f); // 0.64 s real
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    engine::Time::SetTimeScale(1);
    Eng.RunFrames(30, 0.016f); // 0.48 s scaled: not yet
    EXPECT_FALSE(scaled);
    // Two more frames bring the scaled time to 0.512 s, past the 0.5 s wait.
    Eng.RunFrames(2, 0.016f);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, UntilAndWhileCheckAtOnceThenEachFrame) {
    bool flag = true;
    int passes = 0;
    // The coroutine reaches its captures through this closure object, not through copies of its
    // own, so the closure is kept in a named variable that lives until the last frame.
    auto co = [&]() -> Routine {
        co_await engine::WaitUntil([&] { return flag; }); // already true: no wait
        passes++;
        flag = false;
        co_await engine::WaitUntil([&] { return flag; });
        passes++;
        co_await engine::WaitWhile([&] { return flag; });
        passes++;
    };
    H->StartRoutine(co());
    EXPECT_EQ(passes, 1);
    Eng.RunFrames(3, 0.016f);
    EXPECT_EQ(passes, 1);
    flag = true;
    Eng.RunFrame(0.016f);
    // The second wait ends because flag is true, and for the same reason the WaitWhile after it
    // holds, so this frame adds only one pass.
    EXPECT_EQ(passes, 2);
    flag = false;
    Eng.RunFrame(0.016f);
    EXPECT_EQ(passes, 3);
}

TEST_F(RoutineTest, EndOfFrameWaitRunsAfterLateUpdateOfTheSameFrame) {
    struct Late : engine::Component {
        std::vector<std::string>* Out = nullptr;
        void LateUpdate() override { Out->push_back("late"); }
    };
    Object->AddComponent<Late>()->Out = &Steps;
    Eng.RunFrame(0.016f); // Late starts
    // The frame above also recorded a "late"; clearing leaves only the order within the next
    // frame.
    Steps.clear();
    auto co = [&]() -> Routine {
        co_await engine::NextFrame();
        Steps.push_back("next-frame");
        co_await engine::EndOfFrame();
        Steps.push_back("end-of-frame");
    };
    H->StartRoutine(co());
    Eng.RunFrame(0.016f);
    EXPECT_EQ(Steps, (std::vector<std::string>{"next-frame", "late", "end-of-frame"}));
}

Routine CoThrowing(std::vector<std::string>& steps) {
    steps.push_back("before");
    co_await engine::NextFrame();
    // Thrown after a wait, so the exception surfaces while a frame runs and not inside
    // StartRoutine.
    throw std::runtime_error("boom");
}

Routine CoSurvivingParent(std::vector<std::string>& steps) {
    // An exception in the awaited child is not passed on to the parent; for the parent the child
    // has simply finished.
    co_await CoThrowing(steps);
    steps.push_back("parent goes on");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    int ticks = 0;
    H->StartRoutine("ticker", CoForever(ticks));
    H->StartRoutine("thrower", CoThrowing(Steps));
    Eng.RunFrames(2, 0.016f);
    EXPECT_TRUE(Log.HasError("boom"));
    // The ticker gets both frames, although the other routine threw during the first of them.
    EXPECT_EQ(ticks, 3);
    Steps.clear();
    H->StartRoutine(CoSurvivingParent(Steps));
    Eng.RunFrame(0.016f);
    EXPECT_EQ(Steps, (std::vector<std::string>{"before", "parent goes on"}));
    // One error comes from the routine started directly, the other from the nested one.
    EXPECT_EQ(Log.CountErrors("boom"), 2);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnerStopsAtItsNextWait) {
    auto co = [&]() -> Routine {
        Steps.push_back("a");
        Object->SetActive(false);
        Steps.push_back("b"); // the current step finishes
        co_await engine::NextFrame();
        Steps.push_back("never");
    };
    H->StartRoutine(co());
    // The owner is active again before any frame runs, so what ends the routine is the earlier
    // deactivation and not the owner's state at the time of the frame.
    Object->SetActive(true);
    Eng.RunFrames(2, 0.016f);
    EXPECT_EQ(Steps, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Eng.RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, FixedStepWaitResumesAfterEachFixedStep) {
    int fixedSteps = 0;
    // The first step only reaches the wait, so unlike the per-frame counters this one starts at 0
    // and counts just the fixed steps.
    auto co = [&]() -> Routine {
        for (;;) {
            co_await engine::NextFixedStep();
            fixedSteps++;
        }
    };
    Eng.StartRoutine(co());
    Eng.RunFrame(0.1f); // five fixed steps of 0.02 s
    EXPECT_EQ(fixedSteps, 5);
}

TEST_F(RoutineTest, EngineHostedRoutineOutlivesSceneObjects) {
    int ticks = 0;
    auto handle = Eng.StartRoutine(CoForever(ticks), "hosted");
    engine::Destroy(Object);
    Eng.RunFrames(3, 0.016f);
    // One tick at the start and three from the frames: the destroyed object does not matter to a
    // routine hosted by the engine.
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(handle.IsRunning());
}

} // namespace

namespace {

// Starts its routine from within Update, and only once, so the test can tell whether a wait begun
// in the middle of a frame is wrongly resumed later in that frame.
class Starter : public engine::Component {
public:
    std::vector<std::string>* Steps = nullptr;
    bool Started = false;

protected:
    void Update() override {
        if (Started) {
            return;
        }
        Started = true;
        // The closure is gone when Update returns while the routine lives on, so it captures
        // nothing. The pointer is passed as a parameter, which is copied into the coroutine's own
        // frame.
        auto co = [](std::vector<std::string>* steps) -> Routine {
            steps->push_back("first");
            co_await engine::NextFrame();
            steps->push_back("next");
            // A wait of zero seconds still gives up the rest of the frame, so the last step comes
            // in the third frame and not in the second.
            co_await engine::WaitSeconds(0);
            steps->push_back("zero-seconds");
        };
        StartRoutine(co(Steps));
    }
};

TEST_F(RoutineTest, WaitsBegunDuringUpdateGoOnInTheNextFrameNotLaterInThisOne) {
    Starter* starter = Object->AddComponent<Starter>();
    starter->Steps = &Steps;
    Eng.RunFrame(0.016f);
    EXPECT_EQ(Steps, (std::vector<std::string>{"first"}));
    Eng.RunFrame(0.016f);
    EXPECT_EQ(Steps, (std::vector<std::string>{"first", "next"}));
    Eng.RunFrame(0.016f);
    EXPECT_EQ(Steps, (std::vector<std::string>{"first", "next", "zero-seconds"}));
}

} // namespace
