#pragma once
// Shakes its object's local position (a camera, or any node) with random offsets that fade back to
// where it was. A new shake first ends the running one, so the object always returns home.

#include "engine/Component.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace engine {

class CameraShake : public Component {
public:
    float Duration = 0.5f;
    float Strength = 1;
    int Vibrato = 10;
    float Randomness = 90;
    bool Snapping = false;
    bool FadeOut = true;
    bool IgnoreTimeScale = false;

    CameraShake() = default;
    CameraShake(const CameraShake& other);

    // Starts a shake with the settings above; an inactive handle when the object has no Transform.
    Tween Shake();
    Tween Shake(const ShakeSettings& settings);
    // Ends the running shake at once, back at the start position.
    void StopShake();
    bool IsShaking() const { return _running.IsActive(); }

protected:
    void OnDisable() override { StopShake(); }

private:
    Tween _running;
};

} // namespace engine
