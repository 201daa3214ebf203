#pragma once
// The flying experience icon of the missions popup: MoveExp carries its object along a quadratic curve from p0
// through the control point p1 to p2 while it shrinks from (1, 1, 1) to endScaleValue times that, over
// `duration` seconds eased by a curve, then runs the callback. A new flight replaces the running one. The
// flight dies with the component. Main thread only.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Tween.h"

#include <functional>

class BezierObject : public engine::Component {
public:
    BezierObject() = default;
    BezierObject(const BezierObject&) : engine::Component() {}

    void MoveExp(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, const engine::AnimationCurve& aniCurve,
                 float duration, float endScaleValue, std::function<void()> callBack);

    // One flight's values, for the screens and tests that follow it.
    engine::Vector3 p0, p1, p2;
    float duration = 0;
    float rate = 0;
    engine::Vector3 scale = engine::Vector3::One();
    engine::Vector3 endScale = engine::Vector3::One();
    bool IsFlying() const { return _tween.IsActive() && !_tween.IsComplete(); }

    // Places the object at eased progress t: position on the curve, scale between scale and endScale.
    void Apply(float t);

protected:
    void OnDestroy() override;

private:
    engine::Tween _tween;
    std::function<void()> _callBack;
};
