/*
 * Checks the queue that carries jobs to the main thread: Drain runs what was queued before it
 * began, survives a throwing job, and is reached through the engine's RunFrame.
 */
#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(MainThreadQueueTest, JobsQueuedWhileDrainingRunInTheNextDrain) {
    engine::MainThreadQueue queue;
    int runs = 0;
    // The job queues itself again each time it runs. If Drain also took jobs added meanwhile, it
    // would never return.
    std::function<void()> again = [&] {
        runs++;
        queue.Enqueue(again);
    };
    queue.Enqueue(again);
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(runs, 2);
    queue.Clear();
    EXPECT_EQ(queue.Drain(), 0);
}

TEST(MainThreadQueueTest, AThrowingJobIsLoggedAndTheOthersStillRun) {
    testsupport::LogCapture log;
    engine::MainThreadQueue queue;
    std::vector<int> order;
    queue.Enqueue([&] { order.push_back(1); });
    queue.Enqueue([] { throw std::runtime_error("job broke"); });
    queue.Enqueue([&] { order.push_back(3); });
    queue.Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.HasError("job broke"));
    // The lock was released: queueing still works.
    queue.Enqueue([&] { order.push_back(4); });
    queue.Drain();
    EXPECT_EQ(order.back(), 4);
}

TEST(MainThreadQueueTest, JobsFromManyThreadsAllRunOnTheMainThreadInTheFrame) {
    engine::Engine eng;
    std::vector<std::thread> threads;
    std::thread::id mainId = std::this_thread::get_id();
    // A plain int is enough, as is the bool below: the worker threads only queue the jobs, and the
    // jobs run on this thread after the joins.
    int count = 0;
    bool allOnMain = true;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                eng.MainQueue().Enqueue([&] {
                    count++;
                    allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                });
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Queueing alone runs nothing; the 4 x 100 jobs wait for the frame.
    EXPECT_EQ(count, 0);
    eng.RunFrame(0.016f);
    EXPECT_EQ(count, 400);
    EXPECT_TRUE(allOnMain);
}

} // namespace
