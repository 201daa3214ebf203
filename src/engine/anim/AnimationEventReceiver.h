#pragma once
// Components that take the timed events of the clips played on their scene object (by the clip
// player or the animator there), parameters and all. Each receiver on the object is offered every
// event; one that knows the function name handles it and answers true. An event that no receiver
// takes goes to the template-bound handler of that name (HandlerRegistry) at or above the object,
// with the event's int parameter; when there is none either, it is logged.

#include "engine/anim/AnimationClip.h"

namespace engine {

class Component;

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool ReceiveAnimationEvent(const AnimationEvent& event) = 0;
};

// Offers `event` to the receivers on `player`'s object, then to the named handlers; logs a warning
// naming the clip when nothing took it.
void DispatchAnimationEvent(Component& player, const AnimationClip& clip, const AnimationEvent& event);

// Calls `fire` for every event of `clip` passed when the clip's local time moves from `from` to `to`
// (to >= from): events in (from, to], and also at exactly `from` when `includeFrom`. Times beyond the
// clip's length wrap as the wrap mode says (loop and ping-pong pass the events again each cycle).
template <class F>
void ForEachPassedEvent(const AnimationClip& clip, WrapMode wrap, float from, float to, bool includeFrom, F&& fire);

} // namespace engine

#include <algorithm>
#include <cmath>

namespace engine {

template <class F>
void ForEachPassedEvent(const AnimationClip& clip, WrapMode wrap, float from, float to, bool includeFrom, F&& fire) {
    if (clip.Events.empty() || to < from) {
        return;
    }
    const float length = clip.Duration();
    const bool cycles = (wrap == WrapMode::Loop || wrap == WrapMode::PingPong) && length > 0.0f;
    auto inRange = [](float t, float lo, float hi, bool withLo) { return (withLo ? t >= lo : t > lo) && t <= hi; };
    if (!cycles) {
        for (const AnimationEvent& e : clip.Events) {
            if (inRange(e.Time, from, to, includeFrom)) {
                fire(e);
            }
        }
        return;
    }
    // Walk the cycles passed (a long frame passes a short clip several times; bounded all the same).
    const double first = std::floor(from / length);
    const double last = std::floor(to / length);
    const int cyclesPassed = static_cast<int>(std::min(last - first, 64.0));
    for (int c = 0; c <= cyclesPassed; ++c) {
        const double base = (first + c) * length;
        const bool reversed = wrap == WrapMode::PingPong && static_cast<long long>(first + c) % 2 != 0;
        for (const AnimationEvent& e : clip.Events) {
            const double at = base + (reversed ? length - e.Time : e.Time);
            if (inRange(static_cast<float>(at), from, to, includeFrom)) {
                fire(e);
            }
        }
    }
}

} // namespace engine
