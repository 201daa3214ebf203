/*
 * Moves a position between 0 and 1 by the frame's time and lets each component write the matching
 * value to its object. Update takes the delay, steps _factor and passes it through Sample, which
 * clamps it, reads Curve and calls the subclass's Apply. The curve may leave 0..1, so the
 * subclasses blend without clamping and can overshoot From and To.
 */
#include "engine/tween/Tweener.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <cmath>

namespace engine {

void Tweener::Play(bool forward) {
    _forward = forward;
    SetEnabled(true);
}

void Tweener::ResetToBeginning() {
    // Makes the next Update take StartDelay again.
    _started = false;
    _factor = _forward ? 0.0f : 1.0f;
    Sample(_factor);
}

void Tweener::Sample(float factor) {
    _factor = Mathf::Clamp01(factor);
    Apply(Curve.Evaluate(_factor));
}

void Tweener::Update() {
    float delta = IgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (!_started) {
        _started = true;
        _delayLeft = StartDelay;
    }
    if (_delayLeft > 0.0f) {
        _delayLeft -= delta;
        if (_delayLeft > 0.0f) {
            return;
        }
        // Time beyond the delay is played at once: 0.1 s left and a 0.3 s frame give 0.2 s.
        delta = -_delayLeft;
        _delayLeft = 0.0f;
    }
    // Without a duration one frame covers the whole way.
    const float step = Duration > 0.0f ? delta / Duration : 1.0f;
    float factor = _factor + (_forward ? step : -step);
    switch (Style) {
    case TweenerStyle::Once:
        if (factor >= 1.0f || factor <= 0.0f) {
            Sample(factor);
            Finish();
            return;
        }
        break;
    case TweenerStyle::Loop:
        if (factor > 1.0f) {
            // 1.25 becomes 0.25; going down, -0.25 becomes 0.75.
            factor -= std::floor(factor);
        } else if (factor < 0.0f) {
            factor += std::ceil(-factor);
        }
        break;
    case TweenerStyle::PingPong:
        if (factor > 1.0f) {
            // Reflected at the end: 1.2 becomes 0.8, now moving back.
            factor = 2.0f - factor;
            _forward = false;
        } else if (factor < 0.0f) {
            factor = -factor;
            _forward = true;
        }
        break;
    }
    Sample(factor);
}

void Tweener::Finish() {
    // Disabled before the listeners run, so one that plays it again leaves it enabled.
    SetEnabled(false);
    // A listener may destroy this component; the loop checks the reference before it touches the
    // handler list.
    Ref<Tweener> self(this);
    Finished.Invoke(*this);
    for (size_t i = 0; self && i < FinishedHandlers.size(); ++i) {
        // A copy, since a handler may change the list.
        const HandlerBinding binding = FinishedHandlers[i];
        if (!binding.Empty()) {
            InvokeHandler(Owner(), binding.Name, binding.Argument);
        }
    }
}

namespace {

template <class F> void ForGraphics(SceneObject* owner, bool includeChildren, F&& f) {
    if (!owner) {
        return;
    }
    if (!includeChildren) {
        for (Graphic* graphic : owner->GetComponents<Graphic>()) {
            f(*graphic);
        }
        return;
    }
    for (Graphic* graphic : owner->GetComponentsInChildren<Graphic>(true)) {
        f(*graphic);
    }
}

} // namespace

void AlphaTweener::Apply(float value) {
    const float alpha = From + (To - From) * value;
    // A group takes precedence, and then the graphics keep their own alpha.
    if (auto* group = GetComponent<CanvasGroup>()) {
        group->SetAlpha(alpha);
        return;
    }
    ForGraphics(Owner(), IncludeChildren, [alpha](Graphic& g) { g.SetAlpha(alpha); });
}

void PositionTweener::Apply(float value) {
    auto* transform = GetComponent<Transform>();
    if (!transform) {
        return;
    }
    const Vector3 position = Vector3::LerpUnclamped(From, To, value);
    if (Local) {
        transform->SetLocalPosition(position);
    } else {
        transform->SetPosition(position);
    }
}

void ScaleTweener::Apply(float value) {
    if (auto* transform = GetComponent<Transform>()) {
        transform->SetLocalScale(Vector3::LerpUnclamped(From, To, value));
    }
}

void RotationTweener::Apply(float value) {
    if (auto* transform = GetComponent<Transform>()) {
        // Blends the three numbers, not the shortest turn: from 350 to 10 passes 180 halfway.
        transform->SetLocalEulerAngles(Vector3::LerpUnclamped(From, To, value));
    }
}

void ColorTweener::Apply(float value) {
    const Color color = Color::LerpUnclamped(From, To, value);
    ForGraphics(Owner(), IncludeChildren, [&color](Graphic& g) { g.SetColor(color); });
}

} // namespace engine
