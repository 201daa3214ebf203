/*
 * Checks a container that keeps named groups of pooled items, each group with its own creator,
 * growth step and callbacks. Items go out by group name and come back the same way, and the
 * callbacks record what the container does to them. Misuse is logged and answered with nothing,
 * leaving the groups as they were. The statistics text serves as a view of the inner state: "Max"
 * is the largest size a group has had, and "Cur" gives the items in use over the items held.
 */
#include "app/PoolContainer.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Item {
    int Serial = 0;
};
using ItemPtr = std::shared_ptr<Item>;

class PoolContainerTest : public ::testing::Test {
protected:
    // Registers `group` with counting callbacks; every item it makes gets the next serial number.
    void RegisterCounted(const std::string& group, int initial, int step) {
        // The counter goes up before it is stored, so serials start at 1 and Made equals the last
        // one given out.
        Pools.Register(
            group, initial, step, [this] { return std::make_shared<Item>(Item{++Made}); },
            [this](ItemPtr) { Trace.push_back("acquire"); }, [this](ItemPtr) { Trace.push_back("release"); },
            [this](ItemPtr) { Trace.push_back("destroy"); });
    }
    // Returns a copy, since the next print by any container rewrites the shared text.
    std::string Statistics() {
        Pools.PrintPoolStatistics();
        return CodeAid::StrBuilder;
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    PoolContainer<ItemPtr> Pools;
    int Made = 0;
    std::vector<std::string> Trace;
};

TEST_F(PoolContainerTest, ADuplicateRegistrationIsLoggedAndKeepsTheFirstPool) {
    RegisterCounted("cards", 2, 1);
    int otherMade = 0;
    Pools.Register("cards", 5, 5, [&] {
        ++otherMade;
        return std::make_shared<Item>();
    });
    EXPECT_TRUE(Log.HasError("PoolContainer:: Register duplicated ID : cards"));
    EXPECT_EQ(otherMade, 0);
    EXPECT_EQ(Statistics(), "PoolContainerItem Total 1 ----------\nPool[cards] Max:2 Cur:0/2\n");
    Pools.Acquire("cards");
    Pools.Acquire("cards");
    Pools.Acquire("cards"); // grows by the first registration's step
    // Two items from registration plus one from growth by 1 make 3; growth by the refused step of
    // 5 would have made more.
    EXPECT_EQ(Made, 3);
    EXPECT_EQ(Pools.GetUseCount("cards"), 3);
}

TEST_F(PoolContainerTest, AcquireOfAnUnknownGroupOrFromAFailingPoolGivesNothing) {
    EXPECT_EQ(Pools.Acquire("nope"), nullptr);
    EXPECT_TRUE(Log.HasError("PoolContainer:: Need register. Key:nope"));

    // With no initial items the creator first runs inside Acquire. Its null result is reported
    // three times on the way out: by the creation step, by the pool and by the container.
    Pools.Register("broken", 0, 1, [] { return ItemPtr(); });
    EXPECT_EQ(Pools.Acquire("broken"), nullptr);
    EXPECT_TRUE(Log.HasError("Pool:: Casting error!"));
    EXPECT_TRUE(Log.HasError("Pool:: Acquire pool item is null."));
    EXPECT_TRUE(Log.HasError("PoolContainer:: Acquire return null. Key:broken"));
}

// Calls without a group name use the element type's name as the key, here "Item", so they work
// once a group of that name is registered.
TEST_F(PoolContainerTest, TheGroupNamedAfterTheElementTypeServesTheShortForms) {
    RegisterCounted("Item", 0, 1);
    ItemPtr item = Pools.Acquire();
    ASSERT_TRUE(item);
    EXPECT_EQ(Pools.GetUseCount("Item"), 1);
    Pools.Release(item);
    EXPECT_EQ(Pools.GetUseCount("Item"), 0);
}

// One wrong call to Release. Expected begins with the frame number in brackets, which is 3 because
// the test runs three frames first.
struct ReleaseCase {
    const char* Name;
    const char* Group;
    bool WithObject;
    const char* Expected;
};

class PoolContainerReleaseTest : public PoolContainerTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(PoolContainerReleaseTest, AMisusedReleaseIsLoggedWithTheFrameNumberAndChangesNothing) {
    RegisterCounted("cards", 0, 1);
    ItemPtr held = Pools.Acquire("cards");
    Eng.RunFrames(3, 0.02f);
    Pools.Release(GetParam().Group, GetParam().WithObject ? held : nullptr);
    EXPECT_TRUE(Log.HasError(GetParam().Expected)) << GetParam().Expected;
    // The item is still held after the refused release, so the count stays at 1.
    EXPECT_EQ(Pools.GetUseCount("cards"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Misuses, PoolContainerReleaseTest,
    ::testing::Values(ReleaseCase{"EmptyKey", "", true, "[3]PoolContainer:: Invalid Key : \"\""},
                      ReleaseCase{"UnregisteredKey", "nope", true, "[3]PoolContainer:: Need register. Key:nope"},
                      ReleaseCase{"NullObject", "cards", false, "[3]PoolContainer:: Release null obj. Key:cards"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PoolContainerTest, ClearEmptiesTheGroupButKeepsItRegistered) {
    RegisterCounted("cards", 0, 1);
    Pools.Acquire("cards");
    Pools.Acquire("cards");
    Trace.clear();
    Pools.Clear("cards");
    // Each item in use is released and destroyed before the next one is touched; the releases do
    // not all come first.
    EXPECT_EQ(Trace, (std::vector<std::string>{"release", "destroy", "release", "destroy"}));
    EXPECT_TRUE(Pools.ContainsPool("cards"));
    EXPECT_EQ(Pools.GetUseCount("cards"), 0);
    ItemPtr fresh = Pools.Acquire("cards");
    ASSERT_TRUE(fresh);
    // Serials 1 and 2 were destroyed, so the group has to make a third item; getting 1 or 2 here
    // would mean a cleared item was reused.
    EXPECT_EQ(fresh->Serial, 3);
    Pools.Clear("unknown"); // ignored
}

TEST_F(PoolContainerTest, AllCompactionKeepsOnlyItemsInUse) {
    RegisterCounted("cards", 7, 1);
    RegisterCounted("icons", 3, 1);
    Pools.Acquire("cards");
    Pools.Acquire("cards");
    Trace.clear();
    Pools.AllCompaction();
    // Seven cards less two in use leave 5, and all 3 icons are free: 5 + 3 = 8.
    EXPECT_EQ(std::count(Trace.begin(), Trace.end(), "destroy"), 8);
    EXPECT_EQ(Statistics(),
              "PoolContainerItem Total 2 ----------\nPool[cards] Max:7 Cur:2/2\nPool[icons] Max:3 Cur:0/0\n");
}

TEST_F(PoolContainerTest, AllClearEmptiesEveryGroup) {
    RegisterCounted("cards", 2, 1);
    RegisterCounted("icons", 1, 1);
    Pools.Acquire("icons");
    Pools.AllClear();
    EXPECT_EQ(Statistics(),
              "PoolContainerItem Total 2 ----------\nPool[cards] Max:2 Cur:0/0\nPool[icons] Max:1 Cur:0/0\n");
}

TEST_F(PoolContainerTest, DestroyLogsAndForgetsTheGroup) {
    Eng.RunFrames(2, 0.02f);
    // The warning is written for a name that was never registered too, so it does not prove that a
    // group was removed.
    Pools.Destroy("ghost");
    EXPECT_TRUE(Log.HasWarning("[2]PoolContainer.Destroy(ghost)"));

    RegisterCounted("cards", 1, 1);
    Pools.Acquire("cards");
    Trace.clear();
    Pools.Destroy("cards");
    EXPECT_TRUE(Log.HasWarning("[2]PoolContainer.Destroy(cards)"));
    EXPECT_EQ(Trace, (std::vector<std::string>{"release", "destroy"}));
    EXPECT_FALSE(Pools.ContainsPool("cards"));
    EXPECT_EQ(Statistics(), "PoolContainerItem Total 0 ----------\n");
}

TEST_F(PoolContainerTest, StatisticsShowTheHeaderAndOneLinePerGroup) {
    RegisterCounted("cards", 4, 1);
    Pools.Acquire("cards");
    EXPECT_EQ(Statistics(), "PoolContainerItem Total 1 ----------\nPool[cards] Max:4 Cur:1/4\n");
}

// Scene-object items: clearing deactivates, detaches and destroys the objects that still exist.
TEST(PoolContainerSceneObjects, ClearDestroysLiveSceneObjectsAndLeavesGoneOnesAlone) {
    testsupport::LogCapture log;
    engine::Engine eng;
    using Handle = engine::Ref<engine::SceneObject>;
    engine::SceneObject* root = engine::SceneObject::Create("#PoolContainer");
    PoolContainer<Handle> pools;
    // No callbacks are given, so deactivating and detaching the objects is the container's own
    // work.
    pools.Register("Popup", 2, 1, [root] { return Handle(engine::SceneObject::Create("Popup", root)); });
    Handle first = pools.Acquire("Popup");
    Handle second = pools.Acquire("Popup");
    ASSERT_TRUE(first && second);
    engine::Object::DestroyImmediate(second.Get()); // destroyed behind the pool's back

    // Both items count as in use, but the second handle is already empty and has to be passed
    // over.
    pools.Clear("Popup");
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_EQ(root->ChildCount(), 0);
    // Clear deactivates and detaches at once but leaves the destruction to the engine, so the
    // handle turns empty only after a frame.
    eng.RunFrame(0.02f);
    EXPECT_FALSE(first);
}

} // namespace
