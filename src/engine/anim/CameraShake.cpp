/*
 * Runs one position shake at a time on the owner's Transform: each start first completes the
 * running tween, then keeps the new handle so that a later start, StopShake or disabling can end
 * it.
 */
#include "engine/anim/CameraShake.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

// The running tween is not copied: a copy starts with an empty handle, so stopping it leaves the
// source's shake alone.
CameraShake::CameraShake(const CameraShake& other)
    : Component(other), Duration(other.Duration), Strength(other.Strength), Vibrato(other.Vibrato),
      Randomness(other.Randomness), Snapping(other.Snapping), FadeOut(other.FadeOut),
      IgnoreTimeScale(other.IgnoreTimeScale) {}

Tween CameraShake::Shake() {
    return Shake(Tweens::Shake(Duration, Strength, Vibrato, Randomness, Snapping, FadeOut));
}

Tween CameraShake::Shake(const ShakeSettings& settings) {
    StopShake();
    auto* transform = GetComponent<Transform>();
    if (!transform) {
        Log::Warning(fmt::format("CameraShake '{}': no Transform to shake", Owner() ? Owner()->Path() : ""), this);
        return {};
    }
    _running = Tweens::ShakePosition(transform, settings).SetUpdate(IgnoreTimeScale);
    return _running;
}

void CameraShake::StopShake() {
    // Completing puts the object back at its start position (the shake ends at no offset).
    _running.Kill(true);
    _running = {};
}

} // namespace engine
