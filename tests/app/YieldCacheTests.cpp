/*
 * Checks that YieldCache hands out one shared wait per length and kind, and that routines awaiting
 * those waits follow scaled or real time.
 */
#include "app/YieldCache.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(YieldCacheTest, OneSharedWaitPerLengthAndKind) {
    const engine::TimedWait& scaled = YieldCache::Get(0.5f);
    EXPECT_EQ(&YieldCache::Get(0.5f), &scaled);
    EXPECT_NE(&YieldCache::GetR(0.5f), &scaled);
    EXPECT_EQ(&YieldCache::GetR(0.5f), &YieldCache::GetR(0.5f));
    EXPECT_NE(&YieldCache::Get(0.25f), &scaled);
    // 0.0 and -0.0 differ in their bits but share a wait, and NaN finds its wait again although it
    // never equals itself.
    EXPECT_EQ(&YieldCache::Get(0.0f), &YieldCache::Get(-0.0f));
    EXPECT_EQ(&YieldCache::Get(std::nanf("")), &YieldCache::Get(std::nanf("")));
    EXPECT_DOUBLE_EQ(scaled.Seconds, 0.5);
    EXPECT_FALSE(scaled.Realtime);
    EXPECT_TRUE(YieldCache::GetR(0.5f).Realtime);
}

class Host : public engine::Component {};

// Both parameters are references kept across the wait, so the caller's flag must outlive the
// routine.
engine::Routine CoWait(const engine::TimedWait& wait, bool& done) {
    co_await wait;
    done = true;
}

TEST(YieldCacheTest, TheSharedWaitsWaitInScaledOrRealTime) {
    engine::Engine eng;
    Host* host = engine::SceneObject::Create("Host")->AddComponent<Host>();
    engine::Time::SetTimeScale(0);
    bool scaledDone = false;
    bool realDone = false;
    host->StartRoutine(CoWait(YieldCache::Get(0.5f), scaledDone));
    host->StartRoutine(CoWait(YieldCache::GetR(0.5f), realDone));
    // 4 x 0.1 s is short of 0.5 s and six frames are past it, which leaves room for the rounding
    // of 0.1.
    eng.RunFrames(4, 0.1f);
    EXPECT_FALSE(realDone);
    eng.RunFrames(2, 0.1f);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone); // time stands still
    engine::Time::SetTimeScale(1);
    eng.RunFrames(6, 0.1f);
    EXPECT_TRUE(scaledDone);
}

} // namespace
