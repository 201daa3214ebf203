#pragma once
// Starting tweens. Each returns a handle of a tween that runs on the current engine's TweenManager,
// with the library's default ease (OutQuad; shakes run Linear), no delay, one loop, scaled time.
// A tween made for a component targets it: TweenManager::Kill(component) stops it, and it dies
// with the component. A missing target logs a warning and gives an inactive handle.
//
// Start values are read when the tween starts (after its delay), not when it is made.

#include "engine/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class SceneObject;
class Transform;

enum class RotateMode {
    Shortest, // the shorter way round (never more than 180 degrees)
    Exact     // from the current angle to exactly the given one, however far
};

enum class PathSpace { World, Local };

struct ShakeSettings {
    float Duration = 1;
    Vector3 Strength = {1, 1, 1}; // largest offset per axis
    int Vibrato = 10;             // shakes per second
    float Randomness = 90;        // degrees of direction change between shakes, 0..180
    bool Snapping = false;        // whole numbers only
    bool FadeOut = true;          // the shakes grow weaker towards the end
};

class Tweens {
public:
    // ---- values: no target; give one (SetTarget) when the getter or setter reaches an object that may go away
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    static Tween To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, engine::Color end,
                    float duration);
    // From a fixed start to an end, the current value passed to onValue at every step.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

    // ---- transforms --------------------------------------------------------------------------
    static Tween Move(Transform* transform, Vector3 worldEnd, float duration);
    static Tween LocalMove(Transform* transform, Vector3 end, float duration);
    static Tween AnchoredMove(RectTransform* rect, Vector2 end, float duration);
    static Tween Scale(Transform* transform, Vector3 end, float duration);
    static Tween Scale(Transform* transform, float uniformEnd, float duration);
    // Rotation about z, in degrees, of the local angle or of the world angle (the parents' rotation is
    // read when the tween starts).
    static Tween LocalRotateZ(Transform* transform, float degrees, float duration,
                              RotateMode mode = RotateMode::Shortest);
    static Tween RotateZ(Transform* transform, float worldDegrees, float duration,
                         RotateMode mode = RotateMode::Shortest);
    // Through the waypoints in straight lines at an even speed, starting where the transform is.
    static Tween Path(Transform* transform, std::vector<Vector3> waypoints, float duration,
                      PathSpace space = PathSpace::World);

    // ---- colour and alpha --------------------------------------------------------------------
    static Tween Tint(Graphic* graphic, engine::Color end, float duration);
    static Tween Fade(Graphic* graphic, float alpha, float duration);
    static Tween Fade(CanvasGroup* group, float alpha, float duration);
    // Every graphic of the subtree (found when the tween is made) from its own alpha to `alpha`.
    static Tween FadeTree(SceneObject* root, float alpha, float duration, bool includeInactive = false);

    // ---- shakes: random offsets that end back at the start value ----------------------------------
    // The direction of the first shake and each change are drawn from engine::Random (seed it to replay).
    static Tween ShakePosition(Transform* transform, const ShakeSettings& settings); // local position
    static Tween ShakeAnchoredPosition(RectTransform* rect, const ShakeSettings& settings);
    static Tween ShakeScale(Transform* transform, const ShakeSettings& settings);
    static Tween ShakeRotation(Transform* transform, const ShakeSettings& settings); // local euler angles
    static ShakeSettings Shake(float duration, float strength, int vibrato = 10, float randomness = 90,
                               bool snapping = false, bool fadeOut = true);
};

} // namespace engine
