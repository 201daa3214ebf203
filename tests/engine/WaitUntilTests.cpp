// The tests' wait for other threads: frames of the chosen step until the condition holds, or a failure naming
// what was awaited once the wall-clock deadline has passed.

#include "support/Wait.h"

#include "engine/Engine.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(WaitUntil, AConditionThatAlreadyHoldsRunsNoFrame) {
    engine::Engine eng;
    const std::int64_t frames = engine::Time::FrameCount();
    EXPECT_TRUE(testsupport::WaitUntil([] { return true; }, "nothing"));
    EXPECT_EQ(engine::Time::FrameCount(), frames);
}

TEST(WaitUntil, AWorkersResultQueuedForTheMainThreadIsSeenWithoutMovingTheEngineClock) {
    engine::Engine eng;
    bool delivered = false; // set on the main thread, by the frame that runs the queued job
    std::thread worker([&eng, &delivered] { eng.MainQueue().Enqueue([&delivered] { delivered = true; }); });
    const ::testing::AssertionResult waited = testsupport::WaitUntil([&] { return delivered; }, "the result", 0.0f);
    worker.join();
    ASSERT_TRUE(waited);
    EXPECT_GT(engine::Time::FrameCount(), 0);
    EXPECT_EQ(engine::Time::RealtimeSinceStartupAsDouble(), 0.0);
}

TEST(WaitUntil, EachFrameIsOneStepOfEngineTime) {
    engine::Engine eng;
    ASSERT_TRUE(testsupport::WaitUntil([] { return engine::Time::FrameCount() >= 4; }, "the fourth frame", 0.25f));
    EXPECT_EQ(engine::Time::FrameCount(), 4);
    EXPECT_DOUBLE_EQ(engine::Time::RealtimeSinceStartupAsDouble(), 1.0);
}

TEST(WaitUntil, TimingOutNamesWhatWasAwaitedAfterTheDeadline) {
    engine::Engine eng;
    const auto start = std::chrono::steady_clock::now();
    const ::testing::AssertionResult waited =
        testsupport::WaitUntil([] { return false; }, "the mission reply", testsupport::kFrame, 30ms);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
    ASSERT_FALSE(waited);
    const std::string message = waited.message();
    EXPECT_NE(message.find("timed out waiting for the mission reply"), std::string::npos) << message;
    EXPECT_NE(message.find("30 ms"), std::string::npos) << message;
    EXPECT_GT(engine::Time::FrameCount(), 0);
}

} // namespace
