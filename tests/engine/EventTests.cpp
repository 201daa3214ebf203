/*
 * Pins down the listener list of engine::Event: listeners run in the order they were added, and
 * each is removed by the id that AddListener returned. Most of the care goes into listeners that
 * change the event while Invoke is running. The last tests cover copying an event and a listener
 * that throws.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(EventTest, ListenersRunInOrderAndRemoveByTheirId) {
    engine::Event<int, const std::string&> event;
    std::vector<std::string> calls;
    const int a = event.AddListener([&](int n, const std::string& s) { calls.push_back("a" + s + std::to_string(n)); });
    const int b = event.AddListener([&](int n, const std::string& s) { calls.push_back("b" + s + std::to_string(n)); });
    EXPECT_NE(a, b);
    event.Invoke(1, "x");
    EXPECT_TRUE(event.RemoveListener(a));
    EXPECT_FALSE(event.RemoveListener(a));
    event.Invoke(2, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"ax1", "bx1", "by2"}));
    EXPECT_EQ(event.ListenerCount(), 1);
    event.RemoveAllListeners();
    event.Invoke(3, "z");
    EXPECT_EQ(calls.size(), 3u);
}

TEST(EventTest, ChangesDuringInvokeAffectOnlyWhatHasNotRunYet) {
    engine::Event<> event;
    std::vector<std::string> calls;
    // Captured by reference because the first listener needs an id that exists only after the
    // second one is added.
    int second = 0;
    event.AddListener([&] {
        calls.push_back("first");
        event.RemoveListener(second);                         // not called in this Invoke
        event.AddListener([&] { calls.push_back("added"); }); // not called in this Invoke either
    });
    second = event.AddListener([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    event.Invoke();
    // The first listener adds another "added" on each run. Only the one from the previous Invoke
    // is called here; the one added just now waits for the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, AListenerMayRemoveItselfOrClearTheEventWhileRunning) {
    engine::Event<> event;
    // Copied into the closure, so the string lives exactly as long as the listener does. If
    // clearing the event destroyed the running closure, the read after RemoveAllListeners would
    // touch freed memory.
    std::string captured = "kept alive while running";
    std::string seen;
    int self = 0;
    self = event.AddListener([&, captured] {
        event.RemoveAllListeners();
        seen = captured; // the closure must still be intact here
    });
    event.Invoke();
    EXPECT_EQ(seen, "kept alive while running");
    EXPECT_EQ(event.ListenerCount(), 0);
    EXPECT_FALSE(event.RemoveListener(self));
}

TEST(EventTest, CopiesStartWithoutListeners) {
    engine::Event<> original;
    int calls = 0;
    original.AddListener([&] { ++calls; });
    engine::Event<> copy(original);
    copy.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(copy.ListenerCount(), 0);
    original.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, AThrowingListenerStopsTheInvokeAndReachesTheCaller) {
    engine::Event<> event;
    bool later = false;
    event.AddListener([] { throw std::runtime_error("bad"); });
    event.AddListener([&] { later = true; });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    EXPECT_FALSE(later);
}

} // namespace
