/*
 * Checks a single pool: a list with the items in use in front and the free ones behind, where
 * Count marks the border and Capacity the end. Acquire moves the border forward and grows the list
 * by a fixed step when no free item is left; Release moves the item behind the border. Shrinking
 * takes free items only, while clearing first releases those in use. A recorder supplies the
 * creator and the hooks, so each test can compare the exact order of callbacks.
 */
#include "app/Pool.h"

#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Item {
    std::string Label;
    std::string ToString() const { return Label; }
};
using ItemPtr = std::shared_ptr<Item>;

// Makes items "A", "B", "C", ... and records every callback as "<hook>:<label>".
struct Recorder {
    std::vector<std::string> Trace;
    int Made = 0;
    // The value -1 means the creator does not fail. With 1 it makes "A" and then fails on every
    // later call, because a failed call does not advance Made.
    int FailFrom = -1; // the creator gives nothing from this item on

    // The creator and the hooks keep a pointer to this recorder, so it must outlive the pool and
    // stay where it is. The fixture owns it and the pools are locals of the tests, which end
    // first.
    Pool<ItemPtr>::Creator Creator() {
        return [this]() -> ItemPtr {
            if (FailFrom >= 0 && Made >= FailFrom) {
                return nullptr;
            }
            return std::make_shared<Item>(Item{std::string(1, static_cast<char>('A' + Made++))});
        };
    }
    Pool<ItemPtr>::Callback Hook(std::string name) {
        return [this, name](ItemPtr item) { Trace.push_back(name + ":" + (item ? item->Label : "null")); };
    }
    std::unique_ptr<Pool<ItemPtr>> MakePool(int initial, int step) {
        // The pool takes its callbacks as destroy, acquire, release, unlike the container's
        // Register, which takes acquire, release, destroy. The types are the same, so a swap would
        // still compile.
        return std::make_unique<Pool<ItemPtr>>(initial, step, Creator(), Hook("destroy"), Hook("acquire"),
                                               Hook("release"));
    }
};

class PoolTest : public ::testing::Test {
protected:
    testsupport::LogCapture Log;
    Recorder Rec;
};

TEST_F(PoolTest, InitialItemsStartFreeAfterPassingOnRelease) {
    auto pool = Rec.MakePool(3, 1);
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_EQ(pool->Capacity(), 3);
    EXPECT_FALSE(pool->IsFull());
    // New items go through the release hook to bring them into their resting state, although
    // nobody has acquired them.
    EXPECT_EQ(Rec.Trace, (std::vector<std::string>{"release:A", "release:B", "release:C"}));
}

struct GrowthCase {
    int Step;
    int ExpectedStep;
};

class PoolGrowthTest : public PoolTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(PoolGrowthTest, AFullPoolGrowsByTheStepAndAStepBelowOneIsOne) {
    // Two items are made at the start. A step of 3 gives 2 + 3 = 5 on the third Acquire; a step of
    // 0 or -5 counts as 1 and gives 3.
    auto pool = Rec.MakePool(2, GetParam().Step);
    EXPECT_EQ(pool->DbgIncCnt(), GetParam().ExpectedStep);
    pool->Acquire();
    pool->Acquire();
    EXPECT_TRUE(pool->IsFull());
    ItemPtr third = pool->Acquire();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->Label, "C");
    EXPECT_EQ(pool->Count(), 3);
    EXPECT_EQ(pool->Capacity(), 2 + GetParam().ExpectedStep);
    EXPECT_EQ(Rec.Made, 2 + GetParam().ExpectedStep);
}

INSTANTIATE_TEST_SUITE_P(Steps, PoolGrowthTest,
                         ::testing::Values(GrowthCase{1, 1}, GrowthCase{0, 1}, GrowthCase{-5, 1}, GrowthCase{3, 3}),
                         [](const auto& info) {
                             return testsupport::ParamName("Step" + std::to_string(info.param.Step));
                         });

// B goes back first and A second, so A lies nearest the border and comes out first. The capacity
// stays at 3 because both requests are met from free items.
TEST_F(PoolTest, TheLastReleasedIsTheFirstReused) {
    auto pool = Rec.MakePool(0, 1);
    ItemPtr a = pool->Acquire();
    ItemPtr b = pool->Acquire();
    ItemPtr c = pool->Acquire();
    Rec.Trace.clear();
    pool->Release(b);
    pool->Release(a);
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_EQ(pool->Acquire(), a);
    EXPECT_EQ(pool->Acquire(), b);
    EXPECT_EQ(pool->Count(), 3);
    EXPECT_EQ(pool->Capacity(), 3);
    EXPECT_EQ(Rec.Trace, (std::vector<std::string>{"release:B", "release:A", "acquire:A", "acquire:B"}));
}

TEST_F(PoolTest, ReleasingTwiceIsLoggedAndChangesNothing) {
    auto pool = Rec.MakePool(0, 1);
    pool->Acquire();
    ItemPtr b = pool->Acquire();
    pool->Acquire();
    pool->Release(b);
    Rec.Trace.clear();
    pool->Release(b);
    // B now sits at index 2 and two items are in use. An index not below the count means free,
    // which is how the second release is recognised.
    EXPECT_TRUE(Log.HasError("Pool:: Already released. Item:  Idx:2  Cnt:2/3  originName:B"));
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_TRUE(Rec.Trace.empty());
}

TEST_F(PoolTest, ReleasingWhatThePoolNeverMadeOrNothingIsLogged) {
    auto pool = Rec.MakePool(1, 1);
    ItemPtr held = pool->Acquire();
    pool->Release(std::make_shared<Item>(Item{"stranger"}));
    EXPECT_TRUE(Log.HasWarning("Pool:: retrun object - Item is not found!"));
    pool->Release(nullptr);
    EXPECT_TRUE(Log.HasError("Pool:: retrun object - Item is null!"));
    // Neither call may move the border: the one item in use stays in use.
    EXPECT_EQ(pool->Count(), 1);
}

TEST_F(PoolTest, AFailingCreatorStopsGrowthAndAcquireGivesNothing) {
    Rec.FailFrom = 1;
    // Three items are asked for, the second fails and the third is not tried: the capacity is 1.
    // The message gives the items in use over the items held, 0/1 here and 1/1 after the Acquire
    // below.
    auto pool = Rec.MakePool(3, 1);
    EXPECT_TRUE(Log.HasError("Pool:: Casting error! Item 0/1"));
    EXPECT_EQ(pool->Capacity(), 1);
    ASSERT_TRUE(pool->Acquire());
    EXPECT_EQ(pool->Acquire(), nullptr);
    EXPECT_TRUE(Log.HasError("Pool:: Casting error! Item 1/1"));
    EXPECT_TRUE(Log.HasError("Pool:: Acquire pool item is null. Item 1/1"));
    EXPECT_EQ(pool->Count(), 1);
}

TEST_F(PoolTest, WithoutACreatorThePoolStaysEmpty) {
    // Without a creator the initial size of 3 has no effect, and Acquire reports a missing item
    // instead of calling an empty function.
    Pool<ItemPtr> pool(3, 1, nullptr);
    EXPECT_TRUE(Log.HasWarning("Pool:: ctor is null!"));
    EXPECT_EQ(pool.Capacity(), 0);
    EXPECT_EQ(pool.Acquire(), nullptr);
    EXPECT_TRUE(Log.HasError("Pool:: Acquire pool item is null. Item 0/0"));
}

TEST_F(PoolTest, MissingCallbacksDoNothing) {
    Pool<ItemPtr> pool(1, 1, Rec.Creator());
    ItemPtr item = pool.Acquire();
    pool.Release(item);
    pool.Compaction();
    EXPECT_EQ(pool.Capacity(), 0);
}

TEST_F(PoolTest, CompactionDestroysOnlyFreeItems) {
    auto pool = Rec.MakePool(7, 1);
    ItemPtr a = pool->Acquire();
    ItemPtr b = pool->Acquire();
    Rec.Trace.clear();
    pool->Compaction();
    EXPECT_EQ(pool->Capacity(), 2);
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_EQ(Rec.Trace, (std::vector<std::string>{"destroy:C", "destroy:D", "destroy:E", "destroy:F", "destroy:G"}));
    // Releasing after compaction shows that the pool still finds its remaining items.
    pool->Release(a);
    EXPECT_EQ(pool->Count(), 1);
}

TEST_F(PoolTest, DecCapacityDropsFromTheEndButNeverAnItemInUse) {
    auto pool = Rec.MakePool(5, 1);
    pool->Acquire();
    pool->Acquire();
    Rec.Trace.clear();
    pool->DecCapacity(2);
    EXPECT_EQ(pool->Capacity(), 3);
    EXPECT_EQ(Rec.Trace, (std::vector<std::string>{"destroy:D", "destroy:E"}));
    // Three items are held and two are in use, so a request for 10 removes one and stops at the
    // border.
    pool->DecCapacity(10);
    EXPECT_EQ(pool->Capacity(), 2);
    EXPECT_EQ(pool->Count(), 2);
}

TEST_F(PoolTest, ClearPoolReleasesItemsInUseThenDestroysEveryItem) {
    auto pool = Rec.MakePool(0, 1);
    ItemPtr a = pool->Acquire();
    pool->Acquire();
    pool->Release(a); // the list is now B (in use), A (free)
    Rec.Trace.clear();
    pool->ClearPool(Rec.Hook("clear"));
    // B is in use and gets the release hook before it is destroyed; A was released earlier and is
    // not released again. The caller's own callback comes last for each item.
    EXPECT_EQ(Rec.Trace, (std::vector<std::string>{"release:B", "destroy:B", "clear:B", "destroy:A", "clear:A"}));
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_EQ(pool->Capacity(), 0);
    // The high-water mark of 2 survives the clearing. The next Acquire then has to make a third
    // item.
    EXPECT_EQ(pool->ToString(), "Max:2 Cur:0/0");
    ASSERT_TRUE(pool->Acquire());
    EXPECT_EQ(Rec.Made, 3);
}

TEST_F(PoolTest, ToStringGivesTheHighWaterMarkTheCountAndTheCapacity) {
    auto pool = Rec.MakePool(4, 1);
    pool->Acquire();
    EXPECT_EQ(pool->ToString(), "Max:4 Cur:1/4");
    pool->Compaction();
    EXPECT_EQ(pool->ToString(), "Max:4 Cur:1/1");
}

TEST_F(PoolTest, AReleaseHookThatReleasesAgainLeavesThePoolConsistent) {
    std::unique_ptr<Pool<ItemPtr>> pool;
    // Set only once both items are out, so that just the release under test calls back into the
    // pool, and reset inside the hook so that it does so once.
    bool armed = false;
    pool = std::make_unique<Pool<ItemPtr>>(0, 1, Rec.Creator(), nullptr, nullptr, [&](ItemPtr item) {
        if (armed) {
            armed = false;
            pool->Release(item); // a view that closes itself again while going back
        }
    });
    ItemPtr a = pool->Acquire();
    ItemPtr b = pool->Acquire();
    armed = true;
    pool->Release(a);
    // The nested call already finds A at index 1 with a count of 1. The pool therefore has to move
    // the item behind the border before it runs the hook; otherwise the inner call would release A
    // a second time.
    EXPECT_TRUE(Log.HasError("Pool:: Already released. Item:  Idx:1  Cnt:1/2  originName:A"));
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_EQ(pool->Acquire(), a);
    EXPECT_EQ(pool->Count(), 2);
}

} // namespace
