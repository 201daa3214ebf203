/*
 * Plays a tween as a routine: Awake runs Init and may call Invoke, which starts Playback. Each
 * step turns the play time into a curve factor in GetFactor and hands it to ListenUpdate, where
 * the valued kinds write From + By * factor through SetValue. GetFactor asks isEnd whether a pass
 * is over; isEnd raises the end events and applies style and loop. _playTime and _bForward outlive
 * a playback, so a change of direction has to mirror the play time. The transform tween leaves the
 * animating to three part tweens.
 */
#include "ui/PemruTween.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/assets/readers/TemplateValues.h"

#include <fmt/format.h>

namespace Pemru::Tween {

namespace {

engine::Transform* TransformOf(engine::SceneObject* node) {
    return node ? node->GetOrAddComponent<engine::Transform>() : nullptr;
}

// Rotation angles in the world: the local angles summed up the parent chain (exact for turns about one axis,
// which is what UI objects do).
engine::Vector3 WorldAngles(engine::SceneObject* node) {
    // A null node gives the default vector, and nodes without a Transform add nothing. A node
    // turned 15 about z under a parent turned 30 gives 45.
    engine::Vector3 sum;
    for (engine::SceneObject* at = node; at; at = at->Parent()) {
        if (auto* transform = at->GetComponent<engine::Transform>()) {
            sum = sum + transform->LocalEulerAngles();
        }
    }
    return sum;
}

} // namespace

// ---- PemruTween -------------------------------------------------------------------------------------------

std::shared_ptr<const engine::AnimationCurve> PemruTween::DefaultCurve() {
    static const auto curve = std::make_shared<const engine::AnimationCurve>(
        engine::AnimationCurve{engine::Keyframe(0, 0, 0, 1), engine::Keyframe(1, 1, 1, 0)});
    return curve;
}

// Members left out of this list take their in-class defaults, such as play time 0. A new setting
// has to be added here by hand, or clones lose it.
PemruTween::PemruTween(const PemruTween& other)
    : engine::Component(other), _finishEvent(other._finishEvent), _style(other._style), _curve(other._curve),
      _totalTime(other._totalTime), _bForward(other._bForward), _isAbsolute(other._isAbsolute),
      _isPlayOnStart(other._isPlayOnStart), _bLoop(other._bLoop) {}

// Null falls back to the default curve, which keeps _curve non-null for GetFactor, where it is
// dereferenced unchecked.
void PemruTween::SetCurve(std::shared_ptr<const engine::AnimationCurve> curve) {
    _curve = curve ? std::move(curve) : DefaultCurve();
}

void PemruTween::SetCurve(engine::AnimationCurve curve) {
    _curve = std::make_shared<const engine::AnimationCurve>(std::move(curve));
}

void PemruTween::Awake() {
    // Init comes first because Invoke runs a step at once, and that step needs _by and the
    // absolute ends. A relative 0 to 10 on an object at 5 becomes 5 to 15; a second Init would add
    // the object's value again.
    Init();
    if (_isPlayOnStart) {
        Invoke(0);
    }
}

void PemruTween::Invoke(float time, Callback callback) {
    _bPingPongEnd = false;
    _playTime = time;
    SetEnabled(true);
    // Stopping the old routine keeps two playbacks from advancing the same _playTime.
    _update.Stop();
    if (!Owner()->ActiveInHierarchy()) {
        engine::Log::Warning(
            fmt::format("{} 현재 해당 게임 오브젝트가 비활성 상태로 동작을 실패함, Active를 true로 변경 필요",
                        Owner()->Name()),
            this);
        return;
    }
    _update = StartRoutine(Playback(std::move(callback)));
}

void PemruTween::Invoke(bool bForward, float time, Callback callback) {
    _bForward = bForward;
    Invoke(time, std::move(callback));
}

void PemruTween::PlayForward(Callback callback) {
    if (_bForward) {
        Invoke(0, std::move(callback));
        return;
    }
    // Mirroring keeps the value in place: with a total of 2 and a reverse play time of 0.5, t is
    // 1.5 / 2 = 0.75, and the new play time of 1.5 gives 0.75 forwards too.
    _bForward = true;
    Invoke(_totalTime - _playTime, std::move(callback));
}

void PemruTween::PlayReverse(Callback callback) {
    if (!_bForward) {
        Invoke(0, std::move(callback));
        return;
    }
    // On a tween that has not played, _playTime is 0, so the reverse pass starts at _totalTime and
    // its first step already ends it.
    _bForward = false;
    Invoke(_totalTime - _playTime, std::move(callback));
}

void PemruTween::Play(bool bForward) {
    if (bForward) {
        PlayForward();
    } else {
        PlayReverse();
    }
}

void PemruTween::InvokeToggle(Callback callback) {
    _bForward = !_bForward;
    Invoke(_totalTime - _playTime, std::move(callback));
}

void PemruTween::InvokeStop() {
    _update.Stop();
    _update = {};
    SetEnabled(false);
}

void PemruTween::Setting(const PemruTween& source) {
    _style = source._style;
    _curve = source._curve;
    _totalTime = source._totalTime;
    _bForward = source._bForward;
    _isAbsolute = source._isAbsolute;
}

engine::Routine PemruTween::Playback(Callback callback) {
    _bPlayReservation = false;
    bool running = true;
    // This only clears the flag, so the step that ends the playback still applies its final value.
    const Callback stop = [&running] { running = false; };
    while (running) {
        _playTime += engine::Time::SmoothDeltaTime();
        ListenUpdate(GetFactor(stop));
        co_await engine::NextFrame();
    }
    // Done before the callback runs, because the callback may start a new playback; doing it
    // afterwards would drop the new handle and disable the component again.
    _update = {};
    SetEnabled(false);
    if (callback) {
        callback();
    }
}

float PemruTween::GetFactor(const Callback& stop) {
    float t = _bForward ? _playTime / _totalTime : (_totalTime - _playTime) / _totalTime;
    // isEnd may flip _bForward and reset _playTime while t keeps its earlier value, so a tween
    // that goes on still evaluates the end of the old pass on this frame. On a stop t is pinned to
    // 1 or 0, which removes the overshoot: 1.03 becomes 1.
    if (isEnd(t)) {
        stop();
        t = _bForward ? 1.0f : 0.0f;
    }
    return _curve->Evaluate(t);
}

bool PemruTween::isEnd(float t) {
    // Read before the handlers run, since they can change _bForward and the direction event must
    // match the pass that ended.
    const bool forward = _bForward;
    if (forward ? !isForwardEnd(t) : !isReverseEnd(t)) {
        return false;
    }
    engine::Ref<PemruTween> self(this);
    InvokeCallbackEnd();
    if (!self) {
        return true;
    }
    InvokeCallback(forward);
    if (_style == Style::Once) {
        if (!_bLoop) {
            return true;
        }
        _playTime = 0;
        return false;
    }
    // The first pass of a ping-pong finds the flag unset and turns round; the second finds it set
    // and stops unless the tween loops. Started forwards, t runs from 0 to 1, then back to 0, then
    // ends.
    if (_bPingPongEnd && !_bLoop) {
        return true;
    }
    _playTime = 0;
    _bForward = !_bForward;
    _bPingPongEnd = true;
    return false;
}

void PemruTween::InvokeCallbackEnd() {
    engine::Ref<PemruTween> self(this);
    // self and the size are checked on each turn and the binding is copied, because a handler may
    // destroy the tween or change the list.
    for (size_t i = 0; self && i < _finishEvent.size(); ++i) {
        const engine::HandlerBinding binding = _finishEvent[i];
        if (!binding.Empty()) {
            engine::InvokeHandler(Owner(), binding.Name, binding.Argument);
        }
    }
    if (self) {
        _eventEnd.Invoke();
    }
}

void PemruTween::InvokeCallback(bool forward) {
    engine::Event<>& directional = forward ? _eventEndForward : _eventEndReverse;
    // Set before the listeners run so that they can read it; without listeners EndDirection()
    // keeps its former value.
    if (directional.ListenerCount() > 0) {
        _endDirection = forward ? eDirection::Forwarded : eDirection::Reversed;
    }
    directional.Invoke();
}

// ---- value kinds ------------------------------------------------------------------------------------------

engine::Color PemruTweenGenericColor::Sum(engine::Color a, engine::Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
// Nothing is clamped, so a difference may be negative: alpha 1 to 0 gives By -1, and a factor of
// 0.25 then gives 0.75.
engine::Color PemruTweenGenericColor::Subtraction(engine::Color a, engine::Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
engine::Color PemruTweenGenericColor::Multiply(engine::Color a, float f) {
    return {a.r * f, a.g * f, a.b * f, a.a * f};
}

engine::Vector3 PemruTweenGenericVector3::Sum(engine::Vector3 a, engine::Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
engine::Vector3 PemruTweenGenericVector3::Subtraction(engine::Vector3 a, engine::Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
engine::Vector3 PemruTweenGenericVector3::Multiply(engine::Vector3 a, float f) {
    return {a.x * f, a.y * f, a.z * f};
}

void PemruTweenPosition::SetValue(engine::Vector3 value) {
    TransformOf(_target ? _target : Owner())->SetLocalPosition(value);
}
engine::Vector3 PemruTweenPosition::GetValue() {
    return TransformOf(_target ? _target : Owner())->LocalPosition();
}

// Angles are blended as plain numbers, not along the shorter arc: 350 to 10 has By -340 and passes
// 180 at factor 0.5.
void PemruTweenRotation::SetValue(engine::Vector3 value) {
    TransformOf(_target ? _target : Owner())->SetLocalEulerAngles(value);
}
engine::Vector3 PemruTweenRotation::GetValue() {
    return TransformOf(_target ? _target : Owner())->LocalEulerAngles();
}

void PemruTweenScale::SetValue(engine::Vector3 value) {
    TransformOf(_target ? _target : Owner())->SetLocalScale(value);
}
engine::Vector3 PemruTweenScale::GetValue() {
    return TransformOf(_target ? _target : Owner())->LocalScale();
}

// Runs at the start of Init, before the first SetValue, so this tween has not yet changed the
// alphas it records.
void PemruUITweenColorAlpha::GenericInInit() {
    for (engine::Graphic* graphic : Owner()->GetComponentsInChildren<engine::Graphic>(false)) {
        if (graphic->Enabled()) {
            _list.emplace_back(graphic, graphic->GetColor().a);
        }
    }
}

// Scales the recorded alpha, not the current one, so steps do not compound: 0.5 at value 0.4 gives
// 0.2 each time. _alpha starts at 0, so a relative tween's From and To stay as given.
void PemruUITweenColorAlpha::SetValue(float value) {
    _alpha = value;
    for (auto& [graphic, alpha] : _list) {
        if (graphic) {
            graphic->SetAlpha(alpha * value);
        }
    }
}

// The parts take this tween's timing but keep their own defaults for play-on-start and loop, so
// each starts from its own Awake and does not loop. This tween's own playback runs beside them and
// raises its end events.
void PemruTweenTransform::Init() {
    engine::SceneObject* self = Owner();
    engine::SceneObject* from = _from.Get();
    engine::SceneObject* to = _to.Get();
    auto position = [](engine::SceneObject* node) {
        engine::Transform* transform = node ? node->GetComponent<engine::Transform>() : nullptr;
        return transform ? transform->Position() : engine::Vector3{};
    };
    auto scale = [](engine::SceneObject* node) {
        engine::Transform* transform = node ? node->GetComponent<engine::Transform>() : nullptr;
        return transform ? transform->LocalScale() : engine::Vector3::One();
    };
    // Each part is configured before it is added, so that its own initialisation sees the change it animates.
    // The references' values are absolute whatever this tween's own flag says: taken as offsets from where the
    // object stands they would miss the references (a scale of 1 to 2 would play from 2 to 3).
    PemruTweenPosition positionPart;
    positionPart.Setting(position(from), position(to), *this);
    positionPart.SetAbsolute(true);
    PemruTweenRotation rotationPart;
    rotationPart.Setting(WorldAngles(from), WorldAngles(to), *this);
    rotationPart.SetAbsolute(true);
    PemruTweenScale scalePart;
    scalePart.Setting(scale(from), scale(to), *this);
    scalePart.SetAbsolute(true);
    _position = self->AddComponent<PemruTweenPosition>(positionPart);
    _rotation = self->AddComponent<PemruTweenRotation>(rotationPart);
    _scale = self->AddComponent<PemruTweenScale>(scalePart);
}

void PemruTweenTransform::RemapReferences(const engine::CloneMap& map) {
    _from = map.Remap(_from.Get());
    _to = map.Remap(_to.Get());
}

// ---- template readers -------------------------------------------------------------------------------------

namespace {

template <class T> void ReadTiming(T& t, engine::ComponentFields<T>& f) {
    f.Read("finishEvent", t._finishEvent);
    f.template Read<bool>("forward", [&](bool v) { t.SetForward(v); });
    f.template Read<bool>("isAbsolute", [&](bool v) { t.SetAbsolute(v); });
    f.template Read<bool>("isPlayOnStart", [&](bool v) { t.SetPlayOnStart(v); });
    f.template Read<bool>("loop", [&](bool v) { t.SetLoop(v); });
    f.template Read<float>("totalTime", [&](float v) { t.SetTotalTime(v); });
    PemruTween::Style style = t.GetStyle();
    if (f.ReadEnum("style", style, {{"Once", PemruTween::Style::Once}, {"PingPong", PemruTween::Style::PingPong}})) {
        t.SetStyle(style);
    }
    f.template Read<std::vector<engine::Keyframe>>(
        "curve", [&](std::vector<engine::Keyframe> keys) { t.SetCurve(engine::AnimationCurve(std::move(keys))); });
}

// V has to be the type that T's SetFrom and SetTo take: float for opacity, Vector3 for the others.
template <class T, class V> void RegisterValued(std::string name) {
    engine::ComponentReaders::Register<T>(std::move(name), [](T& t, engine::ComponentFields<T>& f) {
        ReadTiming(t, f);
        f.template Read<V>("from", [&](V v) { t.SetFrom(v); });
        f.template Read<V>("to", [&](V v) { t.SetTo(v); });
    });
}

} // namespace

void RegisterTemplateReaders() {
    RegisterValued<PemruTweenPosition, engine::Vector3>("PemruTweenPosition");
    RegisterValued<PemruTweenRotation, engine::Vector3>("PemruTweenRotation");
    RegisterValued<PemruTweenScale, engine::Vector3>("PemruTweenScale");
    RegisterValued<PemruUITweenColorAlpha, float>("PemruUITweenColorAlpha");
    engine::ComponentReaders::Register<PemruTweenTransform>(
        "PemruTweenTransform", [](PemruTweenTransform& t, engine::ComponentFields<PemruTweenTransform>& f) {
            ReadTiming(t, f);
            f.template Reference<engine::SceneObject>(
                "from", [](PemruTweenTransform& self, engine::SceneObject* node) { self._from = node; });
            f.template Reference<engine::SceneObject>(
                "to", [](PemruTweenTransform& self, engine::SceneObject* node) { self._to = node; });
        });
}

} // namespace Pemru::Tween
