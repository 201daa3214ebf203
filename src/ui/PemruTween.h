#pragma once
// The tween component of view templates: animates one value of its scene object over TotalTime seconds along
// an easing curve, once or back and forth (ping-pong), optionally looping, forwards or in reverse, and raises
// end events. When its object is created it initialises (relative From/To become absolute from the value found
// then) and, with isPlayOnStart, starts playing. A playback is a routine on the tween whose first step runs
// within the call that starts it; each step advances the play time by the smoothed frame time.
//
// Template fields (every kind): "finishEvent" (handlers), "style" ("Once" or "PingPong"), "curve" (key
// frames), "totalTime", "forward", "isAbsolute", "isPlayOnStart", "loop"; the valued kinds add "from" and
// "to", the transform tween "from" and "to" as paths of reference nodes.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/widgets/HandlerRegistry.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Pemru::Tween {

using Callback = std::function<void()>;

class PemruTween : public engine::Component {
public:
    enum class Style { Once = 0, PingPong = 1 };
    enum class eDirection { None = 0, Forwarded = 1, Reversed = 2 };

    // Linear from (0, 0) to (1, 1).
    static std::shared_ptr<const engine::AnimationCurve> DefaultCurve();

    PemruTween() = default;
    // Copies the settings (the curve object is shared), not the playback nor code-added handlers.
    PemruTween(const PemruTween& other);

    // ---- settings -------------------------------------------------------------------------------------
    std::vector<engine::HandlerBinding> _finishEvent; // raised at every end

    Style GetStyle() const { return _style; }
    void SetStyle(Style style) { _style = style; }
    bool isAbsolute() const { return _isAbsolute; }
    void SetAbsolute(bool value) { _isAbsolute = value; }
    bool isForward() const { return _bForward; }
    void SetForward(bool value) { _bForward = value; }
    bool isPlayOnStart() const { return _isPlayOnStart; }
    void SetPlayOnStart(bool value) { _isPlayOnStart = value; }
    bool isLoop() const { return _bLoop; }
    void SetLoop(bool value) { _bLoop = value; }
    float TotalTime() const { return _totalTime; }
    void SetTotalTime(float seconds) { _totalTime = seconds; }
    const std::shared_ptr<const engine::AnimationCurve>& Curve() const { return _curve; }
    void SetCurve(std::shared_ptr<const engine::AnimationCurve> curve);
    void SetCurve(engine::AnimationCurve curve);

    // ---- state ----------------------------------------------------------------------------------------
    float PlayTime() const { return _playTime; }
    // A playback routine runs.
    bool isPlaying() const { return _update.IsRunning(); }
    bool isEnded() const { return !isPlaying(); }
    eDirection EndDirection() const { return _endDirection; }
    bool PlayReservation() const { return _bPlayReservation; }

    // Code events: the end of a forward pass, of a reverse pass, of any pass.
    engine::Event<> _eventEndForward;
    engine::Event<> _eventEndReverse;
    engine::Event<> _eventEnd;

    // ---- playing --------------------------------------------------------------------------------------
    // Starts a playback at play time `time` in the current direction; `callback` runs once it has stopped by
    // itself (one frame after the last end events). On an inactive object it logs a warning and plays nothing.
    void Invoke(float time, Callback callback = {});
    void Invoke(bool bForward, float time, Callback callback);
    // Already forward: restart from 0; otherwise turn forward and go on from the mirrored point.
    void PlayForward(Callback callback = {});
    void PlayReverse(Callback callback = {});
    void Play(bool bForward);
    // Flip the direction and go on from the mirrored point.
    void InvokeToggle(Callback callback = {});
    // Stops the playback (its callback does not run) and disables the component.
    void InvokeStop();
    // Copies style, curve (the same object), total time, direction and absoluteness; not loop or play-on-start.
    void Setting(const PemruTween& source);

    // ---- steps of a playback ---------------------------------------------------------------------------
    float GetFactor(const Callback& stop);
    // Whether the pass that t ends stops the playback; raises the end events when a pass ends.
    bool isEnd(float t);
    void InvokeCallbackEnd();
    void InvokeCallback(bool forward);
    static bool isForwardEnd(float v) { return v >= 1.0f; }
    static bool isReverseEnd(float v) { return v <= 0.0f; }

    virtual void Init() = 0;
    virtual void ListenUpdate(float) {}

protected:
    void Awake() override;

    Style _style = Style::Once;
    std::shared_ptr<const engine::AnimationCurve> _curve = DefaultCurve();
    float _totalTime = 1;
    bool _bForward = true;
    bool _isAbsolute = false;
    bool _isPlayOnStart = true;
    bool _bLoop = false;

private:
    engine::Routine Playback(Callback callback);

    engine::RoutineHandle _update;
    float _playTime = 0;
    bool _bPingPongEnd = false;
    bool _bPlayReservation = false;
    eDirection _endDirection = eDirection::None;
};

template <class T> class PemruTweenGeneric : public PemruTween {
public:
    using PemruTween::Setting;

    PemruTweenGeneric() = default;
    PemruTweenGeneric(const PemruTweenGeneric& other)
        : PemruTween(other), _from(other._from), _to(other._to), _by(other._by) {}

    const T& From() const { return _from; }
    void SetFrom(T value) { _from = std::move(value); }
    const T& To() const { return _to; }
    void SetTo(T value) { _to = std::move(value); }
    // To - From as computed at initialisation.
    const T& By() const { return _by; }

    void Setting(T from, T to, const PemruTween& source) {
        Setting(source);
        _from = std::move(from);
        _to = std::move(to);
    }

    void Init() override {
        GenericInInit();
        _target = Owner();
        if (!_isAbsolute) {
            _from = Sum(_from, GetValue());
            _to = Sum(_to, GetValue());
        }
        _by = Subtraction(_to, _from);
        SetValue(_bForward ? _from : _to);
    }
    void ListenUpdate(float factor) override { SetValue(Sum(_from, Multiply(_by, factor))); }

    virtual void SetValue(T value) = 0;
    virtual T GetValue() = 0;
    virtual T Sum(T a, T b) = 0;
    virtual T Subtraction(T a, T b) = 0;
    virtual T Multiply(T a, float f) = 0;
    virtual void GenericInInit() {}

protected:
    T _from{};
    T _to{};
    T _by{};
    engine::SceneObject* _target = nullptr;
};

class PemruTweenGenericColor : public PemruTweenGeneric<engine::Color> {
public:
    engine::Color Sum(engine::Color a, engine::Color b) override;
    engine::Color Subtraction(engine::Color a, engine::Color b) override;
    engine::Color Multiply(engine::Color a, float f) override;
};

class PemruTweenGenericFloat : public PemruTweenGeneric<float> {
public:
    float Sum(float a, float b) override { return a + b; }
    float Subtraction(float a, float b) override { return a - b; }
    float Multiply(float a, float f) override { return a * f; }
};

class PemruTweenGenericVector3 : public PemruTweenGeneric<engine::Vector3> {
public:
    engine::Vector3 Sum(engine::Vector3 a, engine::Vector3 b) override;
    engine::Vector3 Subtraction(engine::Vector3 a, engine::Vector3 b) override;
    engine::Vector3 Multiply(engine::Vector3 a, float f) override;
};

// The target's local position.
class PemruTweenPosition : public PemruTweenGenericVector3 {
public:
    void SetValue(engine::Vector3 value) override;
    engine::Vector3 GetValue() override;
};

// The target's local rotation angles (degrees about x, y, z).
class PemruTweenRotation : public PemruTweenGenericVector3 {
public:
    void SetValue(engine::Vector3 value) override;
    engine::Vector3 GetValue() override;
};

// The target's local scale.
class PemruTweenScale : public PemruTweenGenericVector3 {
public:
    void SetValue(engine::Vector3 value) override;
    engine::Vector3 GetValue() override;
};

// Opacity of the UI graphics active at initialisation on its object and below: each gets its recorded alpha
// times the value.
class PemruUITweenColorAlpha : public PemruTweenGenericFloat {
public:
    PemruUITweenColorAlpha() = default;
    // The graphics are found again by the copy's own initialisation.
    PemruUITweenColorAlpha(const PemruUITweenColorAlpha& other) : PemruTweenGenericFloat(other) {}

    void GenericInInit() override;
    void SetValue(float value) override;
    float GetValue() override { return _alpha; }
    int GraphicCount() const { return static_cast<int>(_list.size()); }

private:
    float _alpha = 0;
    std::vector<std::pair<engine::Ref<engine::Graphic>, float>> _list;
};

// Moves, turns and scales its own object from one reference object to another through three part tweens
// that it adds at initialisation (world position and rotation angles and local scale of the references, as
// absolute local values); it animates nothing itself.
class PemruTweenTransform : public PemruTween {
public:
    engine::Ref<engine::SceneObject> _from;
    engine::Ref<engine::SceneObject> _to;

    PemruTweenTransform() = default;
    PemruTweenTransform(const PemruTweenTransform& other) : PemruTween(other), _from(other._from), _to(other._to) {}

    void Init() override;
    void RemapReferences(const engine::CloneMap& map) override;

    PemruTweenPosition* PositionTween() const { return _position.Get(); }
    PemruTweenRotation* RotationTween() const { return _rotation.Get(); }
    PemruTweenScale* ScaleTween() const { return _scale.Get(); }

private:
    engine::Ref<PemruTweenPosition> _position;
    engine::Ref<PemruTweenRotation> _rotation;
    engine::Ref<PemruTweenScale> _scale;
};

// Lets view templates hold the tween kinds: "PemruTweenPosition", "PemruTweenRotation", "PemruTweenScale",
// "PemruUITweenColorAlpha" and "PemruTweenTransform".
void RegisterTemplateReaders();

} // namespace Pemru::Tween
