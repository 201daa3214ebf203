/*
 * Checks a queue that hands actions and routines from any thread to the main thread. Work goes in
 * through static calls and runs when the engine's next frame drains the queue; what the drain
 * itself queues waits one frame more. The tests drive frames by hand and read the order of events
 * from a trace or a run counter. The dispatcher behind the queue is a component on an object kept
 * across scene loads, and quitting the engine ends it and empties the pools.
 */
#include "app/MainThreadDispatcher.h"

#include "app/GlobalPoolManager.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

class MainThreadDispatcherTest : public ::testing::Test {
protected:
    // The queue is shared by the process: start each test with an empty one.
    void SetUp() override { MainThreadDispatcher::Clear(); }
    void TearDown() override { MainThreadDispatcher::Clear(); }

    // Members are built in this order and destroyed in reverse, so the log capture covers the
    // engine's whole life. Queued lambdas refer to Trace, which goes first; TearDown has dropped
    // them by then.
    testsupport::LogCapture Log;
    engine::Engine Eng;
    std::vector<std::string> Trace;
};

TEST_F(MainThreadDispatcherTest, WorkFromAnotherThreadRunsOnTheMainThreadInTheNextFrame) {
    ASSERT_NE(MainThreadDispatcher::Instance(), nullptr);
    const std::thread::id mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    int runs = 0;
    std::thread worker([&] {
        MainThreadDispatcher::Enqueue([&] {
            runs++;
            ranOn = std::this_thread::get_id();
        });
    });
    worker.join();
    // The join makes the worker's writes visible here, so the plain counter can be read: the
    // action is queued but has not run on the worker.
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 1);
    Eng.RunFrame(0.02f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, mainId);
    // A second frame shows that the entry left the queue when it ran.
    Eng.RunFrame(0.02f);
    EXPECT_EQ(runs, 1);
}

TEST_F(MainThreadDispatcherTest, ActionsRunInOrderAndWorkQueuedByTheDrainWaitsForTheNextFrame) {
    MainThreadDispatcher::Enqueue([&] {
        Trace.push_back("A");
        MainThreadDispatcher::Enqueue([&] { Trace.push_back("C"); });
    });
    MainThreadDispatcher::Enqueue([&] { Trace.push_back("B"); });
    Eng.RunFrame(0.02f);
    EXPECT_EQ(Trace, (std::vector<std::string>{"A", "B"}));
    Eng.RunFrame(0.02f);
    EXPECT_EQ(Trace, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(MainThreadDispatcherTest, ASelfRequeueingActionRunsOncePerFrame) {
    int runs = 0;
    // The lambda refers to the variable that holds it, so that variable must live through the
    // frames. After three frames a fourth entry is still queued, with references to locals that
    // end with the test body; TearDown drops it unrun.
    std::function<void()> again = [&] {
        runs++;
        MainThreadDispatcher::Enqueue(again);
    };
    MainThreadDispatcher::Enqueue(again);
    Eng.RunFrames(3, 0.02f);
    EXPECT_EQ(runs, 3);
}

TEST_F(MainThreadDispatcherTest, AThrowingActionIsLoggedAndTheOthersStillRun) {
    MainThreadDispatcher::Enqueue([&] { Trace.push_back("A"); });
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("action broke"); });
    MainThreadDispatcher::Enqueue([&] { Trace.push_back("C"); });
    Eng.RunFrame(0.02f);
    EXPECT_EQ(Trace, (std::vector<std::string>{"A", "C"}));
    // The exception is caught per action: A and C run in the same frame as the one that threw, and
    // its message is logged once.
    EXPECT_EQ(Log.CountErrors("action broke"), 1);

    // The queue is not left locked: another thread can still queue.
    std::thread worker([&] { MainThreadDispatcher::Enqueue([&] { Trace.push_back("D"); }); });
    worker.join();
    Eng.RunFrame(0.02f);
    EXPECT_EQ(Trace.back(), "D");
}

TEST_F(MainThreadDispatcherTest, AnActionsRoutineLivesExactlyOneMoreFrame) {
    // Asking for the dispatcher before counting keeps whatever its creation starts out of the
    // difference measured below.
    MainThreadDispatcher::Instance();
    const int before = Eng.RunningRoutineCount();
    MainThreadDispatcher::Enqueue([&] { Trace.push_back("ran"); });
    Eng.RunFrame(0.02f);
    EXPECT_EQ(Trace.size(), 1u);
    EXPECT_EQ(Eng.RunningRoutineCount(), before + 1);
    Eng.RunFrame(0.02f);
    EXPECT_EQ(Eng.RunningRoutineCount(), before);
}

// Runs one step per frame. The coroutine keeps a reference to the trace, so the vector has to
// outlive it.
engine::Routine CoSteps(std::vector<std::string>& trace) {
    trace.push_back("step 1");
    co_await engine::NextFrame();
    trace.push_back("step 2");
    co_await engine::NextFrame();
    trace.push_back("step 3");
}

TEST_F(MainThreadDispatcherTest, AQueuedRoutineStartsInTheDrainAndOutlivesTheScene) {
    MainThreadDispatcher::Enqueue(CoSteps(Trace));
    EXPECT_TRUE(Trace.empty());
    Eng.RunFrame(0.02f);
    EXPECT_EQ(Trace, (std::vector<std::string>{"step 1"}));

    engine::Scene* old = Eng.ActiveScene();
    Eng.SetActiveScene(Eng.CreateScene("Battle"));
    // The scene in which the routine started goes away between two steps; the routine carries on
    // with step 2.
    Eng.UnloadScene(old);
    Eng.RunFrame(0.02f);
    EXPECT_EQ(Trace.back(), "step 2");
    Eng.RunFrame(0.02f);
    EXPECT_EQ(Trace.back(), "step 3");
}

TEST_F(MainThreadDispatcherTest, TheDispatcherIsASceneSingletonKeptAcrossLoads) {
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(dispatcher->Owner()->Name(), "MainThreadDispatcher (Singleton)");
    EXPECT_TRUE(dispatcher->Owner()->KeptAcrossLoads());

    // One placed in a scene keeps itself across loads too.
    engine::Object::DestroyImmediate(dispatcher->Owner());
    // The earlier dispatcher has to be gone before this one is added, so that the lookup can
    // settle on the placed component.
    engine::SceneObject* placed = engine::SceneObject::Create("Dispatcher");
    MainThreadDispatcher* own = placed->AddComponent<MainThreadDispatcher>();
    EXPECT_TRUE(placed->KeptAcrossLoads());
    EXPECT_EQ(MainThreadDispatcher::Instance(), own);
}

TEST_F(MainThreadDispatcherTest, ClearDropsEveryQueuedEntry) {
    MainThreadDispatcher::Enqueue([&] { Trace.push_back("A"); });
    MainThreadDispatcher::Enqueue([&] { Trace.push_back("B"); });
    MainThreadDispatcher::Enqueue(CoSteps(Trace));
    MainThreadDispatcher::Clear();
    // Two frames are run so that an entry merely put off to a later frame would show up too.
    Eng.RunFrames(2, 0.02f);
    EXPECT_TRUE(Trace.empty());
}

// B is already waiting in the same drain when A clears the queue, so a drain must not work from a
// list that Clear can't reach.
TEST_F(MainThreadDispatcherTest, AnActionThatClearsTheQueueDropsTheRestOfTheDrain) {
    MainThreadDispatcher::Enqueue([&] {
        Trace.push_back("A");
        MainThreadDispatcher::Clear();
    });
    MainThreadDispatcher::Enqueue([&] { Trace.push_back("B"); });
    Eng.RunFrames(2, 0.02f);
    EXPECT_EQ(Trace, (std::vector<std::string>{"A"}));
}

struct QuitItem {};

TEST_F(MainThreadDispatcherTest, QuittingEmptiesEveryPoolAndEndsTheInstance) {
    auto destroyed = std::make_shared<int>(0);
    PoolContainer<std::shared_ptr<QuitItem>>& pools = *GlobalPoolManager::GetPoolContainer<std::shared_ptr<QuitItem>>();
    pools.Register(
        "quit", 3, 1, [] { return std::make_shared<QuitItem>(); }, {}, {}, [destroyed](auto) { (*destroyed)++; });
    pools.Acquire("quit");
    ASSERT_NE(MainThreadDispatcher::Instance(), nullptr);

    Eng.Quit();
    // Three items were made and one is in use: quitting destroys that one as well as the two free
    // ones.
    EXPECT_EQ(*destroyed, 3);
    EXPECT_EQ(pools.GetUseCount("quit"), 0);
    // After quitting, the lookup warns and gives null; it does not make a new dispatcher in an
    // engine that is ending.
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
    EXPECT_TRUE(Log.HasWarning("[Singleton] Instance 'MainThreadDispatcher' already destroyed. Returning null."));
    // Quitting emptied the group but the container outlives the engine, so the group is removed by
    // hand.
    pools.Destroy("quit");
}

} // namespace
