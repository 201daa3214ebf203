/*
 * Checks at compile-time-defined key constants that a view class resolves to its own template key,
 * else to the nearest base's key, else to an empty one.
 */
#include "app/UIResourceKey.h"

#include "app/locks/CommonLockPopup.h"
#include "app/locks/CommonPopupLockPacket.h"
#include "app/locks/LoadingIndicator.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// The structs below cover the lookup cases: no key, an own key, an inherited key, and a key that
// hides the one from its base.
struct KeylessBase {};
struct KeyedBase {
    static constexpr UIResourceKeyAttribute ResourceKey{"Base_Key"};
};
struct InheritsKey : KeyedBase {};
// Hides the inherited constant, so this class and those derived from it resolve to "Own_Key" and
// not "Base_Key".
struct OwnKey : KeyedBase {
    static constexpr UIResourceKeyAttribute ResourceKey{"Own_Key"};
};
struct InheritsOwnKey : OwnKey {};
struct KeylessChild : KeylessBase {};

TEST(UIResourceKeyAttribute, OwnKeyElseNearestBaseElseNone) {
    EXPECT_EQ(UIResourceKeyOf<KeyedBase>(), "Base_Key");
    EXPECT_EQ(UIResourceKeyOf<InheritsKey>(), "Base_Key");
    EXPECT_EQ(UIResourceKeyOf<OwnKey>(), "Own_Key");
    EXPECT_EQ(UIResourceKeyOf<InheritsOwnKey>(), "Own_Key");
    EXPECT_TRUE(UIResourceKeyOf<KeylessChild>().empty());
    // A real popup base has no key of its own, so a popup class that declares none resolves to an
    // empty key.
    EXPECT_TRUE(UIResourceKeyOf<UIBasePopup>().empty());
}

TEST(UIResourceKeyAttribute, LockViewsNameTheirTemplates) {
    EXPECT_EQ(UIResourceKeyOf<CommonLockPopup>(), "Common_Lock_Popup");
    EXPECT_EQ(UIResourceKeyOf<CommonPopupLockPacket>(), "WaitingLockPacket");
    EXPECT_EQ(UIResourceKeyOf<LoadingIndicator>(), "LoadingIndicator");
}

} // namespace
