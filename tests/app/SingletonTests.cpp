/*
 * Checks that Singleton constructs its object once and that later Instance() calls return that
 * same object with its state kept.
 */
#include "app/Singleton.h"

#include <gtest/gtest.h>

namespace {

class Counter : public Singleton<Counter> {
public:
    static inline int Made = 0;
    Counter() { Made++; }
    int Value = 0;
};

TEST(SingletonTest, TheInstanceIsMadeOnceAndThenShared) {
    Counter::Instance().Value = 7;
    EXPECT_EQ(Counter::Made, 1);
    EXPECT_EQ(Counter::Instance().Value, 7);
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Made, 1);
}

} // namespace
