#pragma once
// Shared wait objects, so routines that wait the same length share one object:
//   co_await YieldCache::Get(0.5f);   // 0.5 scaled seconds
//   co_await YieldCache::GetR(0.5f);  // 0.5 real seconds
// A length is made on its first request and kept for the process; lengths match by exact float equality.
// Main thread only: the caches are not locked.

#include "engine/Routine.h"

#include <unordered_map>

class YieldCache {
public:
    static const engine::TimedWait& Get(float seconds);
    static const engine::TimedWait& GetR(float seconds);

    static const engine::FrameWait& WaitForEndOfFrame();
    static const engine::FrameWait& WaitForFixedUpdate();

private:
    // Exact equality, except that every NaN is one key (so NaN lengths cannot grow the map without bound).
    struct FloatKey {
        size_t operator()(float value) const;
        bool operator()(float a, float b) const;
    };
    using Map = std::unordered_map<float, engine::TimedWait, FloatKey, FloatKey>;

    static const engine::TimedWait& Lookup(Map& map, float seconds, bool realtime);
    static Map& TimeInterval();
    static Map& RealtimeInterval();
};
