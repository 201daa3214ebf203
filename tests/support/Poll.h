#pragma once
// Waits for other processes or threads where no frame loop runs (child processes, brokers, servers on their own
// threads): the frame-free form of WaitUntil (Wait.h), with the same wall-clock deadline and failure text.
//
//   ASSERT_TRUE(testsupport::PollUntil([&] { return subscriber.Subscribed(); }, "the subscription"));

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>
#include <thread>

namespace testsupport {

// Checks `condition` about every 5 ms until it holds; fails naming `what` once `deadline` has passed.
template <class F>
[[nodiscard]] ::testing::AssertionResult PollUntil(F&& condition, std::string_view what,
                                                   std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
    const auto start = std::chrono::steady_clock::now();
    while (!condition()) {
        if (std::chrono::steady_clock::now() - start >= deadline) {
            return ::testing::AssertionFailure()
                   << "timed out waiting for " << what << ": not reached within " << deadline.count() << " ms";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
