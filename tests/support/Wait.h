#pragma once
// Waits for work on other threads (HTTP and MQTT workers, test servers, child processes) while the frame loop
// runs: the one wait of the tests that has both a frame step and a wall-clock deadline.
//
//   ASSERT_TRUE(testsupport::WaitUntil([&] { return server.Count("mission") == 1; }, "the mission request"));

#include "engine/Engine.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>
#include <thread>

namespace testsupport {

// Generous, since the machines are shared and the suite runs under sanitizers; a wait that is met ends at once.
inline constexpr std::chrono::milliseconds kWaitDeadline{10'000};

// Runs frames of `step` engine seconds (0: no engine clock moves), yielding about 1 ms to the other threads
// after each, until `condition` holds; fails naming `what` once `deadline` of wall-clock time has passed.
template <class F>
[[nodiscard]] ::testing::AssertionResult WaitUntil(F&& condition, std::string_view what, float step = kFrame,
                                                   std::chrono::milliseconds deadline = kWaitDeadline) {
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (!condition()) {
        if (std::chrono::steady_clock::now() - start >= deadline) {
            return ::testing::AssertionFailure()
                   << "timed out waiting for " << what << ": not reached within " << deadline.count()
                   << " ms of wall-clock time (" << frames << " frames of " << step << " s)";
        }
        engine::Engine::Current().RunFrame(step);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
