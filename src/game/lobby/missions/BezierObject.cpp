/*
 * MoveExp stores the flight's values in the public fields and starts a 0-to-1 tween; each step
 * calls Apply, which reads those fields. The tween's lambdas hold a raw this, so OnDestroy must
 * kill it.
 */
#include "game/lobby/missions/BezierObject.h"

#include "app/Util.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

#include <utility>

void BezierObject::MoveExp(engine::Vector3 start, engine::Vector3 control, engine::Vector3 end,
                           const engine::AnimationCurve& aniCurve, float seconds, float endScaleValue,
                           std::function<void()> callBack) {
    if (_tween.IsActive()) {
        _tween.Kill();
    }
    engine::Transform* transform = GetComponent<engine::Transform>();
    if (!transform) {
        // Nothing to move: the caller's completion must still run.
        if (callBack) {
            callBack();
        }
        return;
    }
    // A flight cut short leaves the object shrunk; restarting from one keeps the shrink from
    // compounding.
    transform->SetLocalScale(engine::Vector3::One());
    p0 = start;
    p1 = control;
    p2 = end;
    duration = seconds;
    scale = transform->LocalScale();
    endScale = scale * endScaleValue;
    rate = 0;
    _callBack = std::move(callBack);
    _tween = engine::Tweens::Value(0.0f, 1.0f, seconds, [this](float t) { Apply(t); });
    _tween.SetEase(aniCurve).SetTarget(this).OnComplete([this] {
        // Moved out and cleared before the call, because the callback may start a new flight that
        // stores its own _callBack.
        if (auto done = std::move(_callBack)) {
            _callBack = nullptr;
            done();
        }
    });
}

void BezierObject::Apply(float t) {
    rate = t;
    engine::Transform* transform = GetComponent<engine::Transform>();
    if (!transform) {
        return;
    }
    transform->SetPosition(util::CalculateQuadraticBezierPoint(t, p0, p1, p2));
    // With scale 1 and endScale 0.5, rate 0.4 gives 1 - 0.5 * 0.4 = 0.8.
    transform->SetLocalScale(scale - (scale - endScale) * rate);
}

void BezierObject::OnDestroy() {
    _callBack = nullptr;
    if (_tween.IsActive()) {
        _tween.Kill();
    }
}
