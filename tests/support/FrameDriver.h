#pragma once
// Drives the frame loop by hand in tests, counting frames only; to wait for work on other threads, see
// WaitUntil (support/Wait.h).

#include "engine/Engine.h"

namespace testsupport {

constexpr float kFrame = 1.0f / 60.0f;

// Runs `count` frames of `step` seconds on the current engine.
inline void RunFrames(int count, float step = kFrame) { engine::Engine::Current().RunFrames(count, step); }

// Runs frames of `step` until `condition` holds or `maxFrames` ran; returns whether it held.
template <class F>
bool RunUntil(F&& condition, int maxFrames = 600, float step = kFrame) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        engine::Engine::Current().RunFrame(step);
    }
    return condition();
}

} // namespace testsupport
