/*
 * Keeps one wait object per duration, in separate maps for scaled and real time, so repeated waits
 * reuse it. Entries are added on first use and are not removed here, so constantly changing
 * durations make the maps grow.
 */
#include "app/YieldCache.h"

#include <cmath>
#include <functional>

size_t YieldCache::FloatKey::operator()(float value) const {
    // NaN keys compare equal below, so they must share one hash; otherwise repeated NaN lookups
    // could miss and add further entries.
    return std::isnan(value) ? 0 : std::hash<float>{}(value);
}

bool YieldCache::FloatKey::operator()(float a, float b) const {
    return a == b || (std::isnan(a) && std::isnan(b));
}

YieldCache::Map& YieldCache::TimeInterval() {
    static Map map(10);
    return map;
}

YieldCache::Map& YieldCache::RealtimeInterval() {
    static Map map(10);
    return map;
}

const engine::TimedWait& YieldCache::Lookup(Map& map, float seconds, bool realtime) {
    auto it = map.find(seconds);
    if (it == map.end()) {
        it = map.emplace(seconds, engine::TimedWait{seconds, realtime}).first;
    }
    return it->second;
}

const engine::TimedWait& YieldCache::Get(float seconds) {
    return Lookup(TimeInterval(), seconds, false);
}

const engine::TimedWait& YieldCache::GetR(float seconds) {
    return Lookup(RealtimeInterval(), seconds, true);
}

const engine::FrameWait& YieldCache::WaitForEndOfFrame() {
    static const engine::FrameWait wait = engine::EndOfFrame();
    return wait;
}

const engine::FrameWait& YieldCache::WaitForFixedUpdate() {
    static const engine::FrameWait wait = engine::NextFixedStep();
    return wait;
}
