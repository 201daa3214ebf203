/*
 * Checks tasks completed through a source and the coroutines that wait on them, with time moved by
 * hand through RunFrame. Completion on the main thread resumes a waiter inside the completing
 * call, while completion on another thread takes effect in the next frame. Values, exceptions and
 * cancellations are followed through co_await, Then and Catch. The later tests cover lifetimes: a
 * waiter that is stopped, an engine destroyed under a pending task, and sources that go away
 * before or after completion.
 */
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Task.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

using engine::Engine;
using engine::Routine;
using engine::Task;
using engine::TaskCompletionSource;

namespace {

class TaskTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is built first and destroyed last, and is still there
    // while the engine shuts down.
    testsupport::LogCapture Log;
    Engine Eng;
};

TEST_F(TaskTest, FirstCompletionWins) {
    TaskCompletionSource<int> source;
    EXPECT_TRUE(source.TrySetResult(1));
    // A source completes once. Later attempts return false and leave both the value 1 and the
    // succeeded state alone.
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_EQ(source.GetTask().Result(), 1);
    EXPECT_TRUE(source.GetTask().IsSucceeded());
}

TEST_F(TaskTest, RoutineAwaitingATaskResumesWhenItCompletesOnTheMainThread) {
    TaskCompletionSource<std::string> source;
    std::string got;
    // The closure is a named local on purpose: the coroutine reaches its captures through the
    // closure object, which must outlive every suspension. A temporary lambda would be gone by the
    // time the routine resumes.
    auto co = [&]() -> Routine { got = co_await source.GetTask(); };
    Eng.StartRoutine(co());
    EXPECT_TRUE(got.empty());
    source.SetResult("ok");
    EXPECT_EQ(got, "ok"); // completed on the main thread: resumed at once
}

TEST_F(TaskTest, CompletionOnAnotherThreadResumesOnTheMainThreadInTheNextFrame) {
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    int got = 0;
    auto co = [&]() -> Routine {
        got = co_await source.GetTask();
        resumedOn = std::this_thread::get_id();
    };
    Eng.StartRoutine(co());
    std::thread worker([&] { source.SetResult(42); });
    // After the join, reading got cannot race with the worker, and a value of 0 shows that the
    // completion was only queued for the main thread.
    worker.join();
    EXPECT_EQ(got, 0); // nothing ran on the worker
    Eng.RunFrame(0.016f);
    EXPECT_EQ(got, 42);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(TaskTest, FailureTravelsToTheAwaiter) {
    TaskCompletionSource<int> source;
    std::string caught;
    auto co = [&]() -> Routine {
        try {
            co_await source.GetTask();
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    };
    Eng.StartRoutine(co());
    // The stored exception is thrown again at the co_await inside the routine, so an ordinary try
    // block there handles it.
    source.SetException(std::make_exception_ptr(std::runtime_error("refused")));
    EXPECT_EQ(caught, "refused");
}

TEST_F(TaskTest, CancellationRaisesTaskCanceledIntoTheAwaiter) {
    TaskCompletionSource<void> source;
    bool canceled = false;
    auto co = [&]() -> Routine {
        try {
            co_await source.GetTask();
        } catch (const engine::TaskCanceledError&) {
            canceled = true;
        }
    };
    Eng.StartRoutine(co());
    // Cancellation arrives as an exception type of its own, so a waiter can tell it from a
    // failure.
    source.SetCanceled();
    EXPECT_TRUE(canceled);
    EXPECT_TRUE(source.GetTask().IsCanceled());
}

// Suspends twice, first on the input and then for a frame. The task is taken by value, so the
// coroutine keeps its own handle after the caller's temporary is gone.
Task<int> DoubleLater(Task<int> input) {
    int value = co_await input;
    co_await engine::NextFrame();
    co_return value * 2;
}

TEST_F(TaskTest, TaskCoroutineStartsAtOnceAndCompletesWithItsValue) {
    TaskCompletionSource<int> source;
    Task<int> doubled = DoubleLater(source.GetTask());
    EXPECT_FALSE(doubled.IsCompleted());
    // Resumes the coroutine at its first wait with 21, and it goes straight into the wait for the
    // next frame. RunFrame then lets it finish with 42.
    source.SetResult(21);
    EXPECT_FALSE(doubled.IsCompleted()); // waits a frame
    Eng.RunFrame(0.016f);
    ASSERT_TRUE(doubled.IsSucceeded());
    EXPECT_EQ(doubled.Result(), 42);
}

// Throws only after a suspension, so the caller already holds the task and the exception has to
// travel through it.
Task<void> Throws() {
    co_await engine::NextFrame();
    throw std::logic_error("bad");
}

TEST_F(TaskTest, ExceptionInATaskCoroutineFaultsTheTask) {
    Task<void> t = Throws();
    Eng.RunFrame(0.016f);
    ASSERT_TRUE(t.IsFaulted());
    EXPECT_THROW(t.RethrowIfFailed(), std::logic_error);
}

TEST_F(TaskTest, ThenChainsValuesAndPassesFailuresThrough) {
    TaskCompletionSource<int> source;
    // The first step turns 4 into "5" and the second makes it "5!". Both run inside SetResult,
    // without a frame.
    auto chained = source.GetTask().Then([](int v) { return std::to_string(v + 1); }).Then([](const std::string& s) {
        return s + "!";
    });
    source.SetResult(4);
    ASSERT_TRUE(chained.IsSucceeded());
    EXPECT_EQ(chained.Result(), "5!");

    TaskCompletionSource<int> failing;
    bool thenRan = false;
    std::string caught;
    // The failure skips the Then callback and reaches Catch unchanged, although Catch hangs on the
    // task that Then returned and not on the source's own.
    failing.GetTask()
        .Then([&](int) { thenRan = true; })
        .Catch([&](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                caught = ex.what();
            }
        });
    failing.SetException(std::make_exception_ptr(std::runtime_error("nope")));
    EXPECT_FALSE(thenRan);
    EXPECT_EQ(caught, "nope");

    TaskCompletionSource<void> voidSource;
    // An exception thrown inside a continuation faults the task that Then returned and does not
    // escape from SetResult.
    auto thrown = voidSource.GetTask().Then([]() -> int { throw std::runtime_error("in then"); });
    voidSource.SetResult();
    EXPECT_TRUE(thrown.IsFaulted());
}

TEST_F(TaskTest, ThenOnAnAlreadyCompletedTaskRunsAtOnce) {
    int seen = 0;
    engine::FromResult(7).Then([&](int v) { seen = v; });
    EXPECT_EQ(seen, 7);
}

TEST_F(TaskTest, StoppedAwaiterIsNotResumed) {
    class Host : public engine::Component {};
    auto* host = engine::SceneObject::Create("H")->AddComponent<Host>();
    TaskCompletionSource<int> source;
    bool resumed = false;
    auto co = [&]() -> Routine {
        co_await source.GetTask();
        resumed = true;
    };
    auto handle = host->StartRoutine(co());
    // Stopped while still suspended, so the completion that follows finds no waiter to resume.
    handle.Stop();
    source.SetResult(1);
    EXPECT_FALSE(resumed);
}

TEST_F(TaskTest, PendingTaskCoroutineIsCanceledWhenTheEngineGoesAway) {
    TaskCompletionSource<int> source; // kept: the awaited task stays pending
    Task<int> pending;
    {
        Engine inner;
        // The source lives outside the block, so when inner is destroyed only the loss of the
        // engine can cancel this task.
        pending = DoubleLater(source.GetTask());
    }
    EXPECT_TRUE(pending.IsCanceled());
}

TEST_F(TaskTest, DroppingTheLastSourceCancelsTheTaskAndFreesItsChainUnrun) {
    // Both continuations hold a copy. Once the local one is reset, the weak pointer expires only
    // when both callbacks have been destroyed.
    auto sentinel = std::make_shared<int>(0);
    std::weak_ptr<int> watch = sentinel;
    bool ran = false;
    Task<int> task;
    {
        TaskCompletionSource<int> source;
        TaskCompletionSource<int> copy = source;
        task = source.GetTask();
        // Then and Catch hold the task they hang on: a cycle while it is pending.
        task.Then([sentinel, &ran](const int&) { ran = true; }).Catch([sentinel, &ran](std::exception_ptr) {
            ran = true;
        });
        sentinel.reset();
        ASSERT_FALSE(watch.expired());
        { TaskCompletionSource<int> dropped = std::move(copy); }
        // Copies share one completion, and a pending task is canceled when the last of them goes,
        // not the first.
        EXPECT_FALSE(task.IsCompleted()) << "another copy of the source is still there";
    }
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(watch.expired()) << "the continuations were released";
    // Neither callback ran, not even the Catch: the cancellation released the chain without
    // calling it.
    EXPECT_FALSE(ran);
    EXPECT_THROW(task.Result(), engine::TaskCanceledError);
}

TEST_F(TaskTest, ACompletedTaskKeepsItsValueWhenItsSourceGoes) {
    Task<int> task;
    {
        TaskCompletionSource<int> source;
        task = source.GetTask();
        // Completed before the source is destroyed. Dropping the last source cancels only a task
        // that is still pending.
        source.SetResult(7);
    }
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_EQ(task.Result(), 7);
}

// Result() read where there is no value: a task still pending (its source kept) and a task made empty.
struct MissingResultCase {
    // Becomes part of the test's name, which gtest limits to letters, digits and underscores.
    std::string Name;
    bool Pending;
    std::string Logged;
};

class TaskMissingResult : public TaskTest, public ::testing::WithParamInterface<MissingResultCase> {};

TEST_P(TaskMissingResult, FailsLoudly) {
    // Lives until the end of the test, so the pending case stays pending and is not canceled
    // before the read.
    TaskCompletionSource<std::string> source;
    const Task<std::string> task = GetParam().Pending ? source.GetTask() : Task<std::string>();
#ifdef NDEBUG
    // With NDEBUG the read returns a default value and logs an error, whose text differs between
    // the two cases.
    EXPECT_EQ(task.Result(), "") << "a default value in place of the missing one";
    EXPECT_TRUE(Log.HasError(GetParam().Logged));
#else
    // Debug builds stop at the read; the child process re-runs this test alone.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH((void)task.Result(), "Task::Result on a task that has no result");
    GTEST_FLAG_SET(death_test_style, style);
#endif
}

INSTANTIATE_TEST_SUITE_P(Task, TaskMissingResult,
                         ::testing::Values(MissingResultCase{"Pending", true, "still pending"},
                                           MissingResultCase{"Empty", false, "empty task"}),
                         [](const ::testing::TestParamInfo<MissingResultCase>& info) { return info.param.Name; });

} // namespace
