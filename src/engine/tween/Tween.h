#pragma once
// A handle to a running tween. Handles are cheap to copy and never dangle: once the tween is killed
// (or completed, with auto-kill on) the handle reads as inactive and every call on it does nothing.
//
//   engine::Tween move = engine::Tweens::LocalMove(card, {0, 100, 0}, 0.3f)
//                            .SetEase(engine::Ease::OutBack)
//                            .OnComplete([this] { Arrived(); });
//   move.Kill();

#include "engine/tween/TweenBody.h"

#include <memory>
#include <string>

namespace engine {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenBody> body) : _body(std::move(body)) {}

    // Not killed (a completed tween with auto-kill off stays active).
    bool IsActive() const { return _body && !_body->Killed(); }
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const { return IsActive() && _body->Playing(); }
    bool IsComplete() const { return _body && _body->Completed(); }

    // ---- settings: chainable; meant for right after creation ---------------------------------------
    Tween& SetEase(Ease ease, float overshootOrAmplitude = NAN, float period = NAN);
    // The designer curve over its own time span: the tween's normalized time t reads the curve at
    // t x (time of its last key).
    Tween& SetEase(AnimationCurve curve);
    Tween& SetDelay(float seconds);
    // loops: -1 without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: real time, unaffected by the time scale.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetTarget(const Object* target);
    Tween& SetId(std::string id);
    // false keeps a completed tween alive, so it can be rewound and restarted.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(TweenBody::Callback callback);
    Tween& OnUpdate(TweenBody::Callback callback);
    Tween& OnStepComplete(TweenBody::Callback callback);
    Tween& OnComplete(TweenBody::Callback callback);
    Tween& OnKill(TweenBody::Callback callback);

    // ---- control ---------------------------------------------------------------------------------
    // Stops it where it is (or at its end, with complete, running the completion callbacks).
    void Kill(bool complete = false);
    void Complete();
    // Back to the start (values restored, delay again) and paused.
    void Rewind();
    void Restart();
    void Pause();
    void Play();
    void TogglePause();
    void Goto(float seconds, bool andPlay = false);

    // ---- queries ---------------------------------------------------------------------------------
    // One loop, or every loop (infinity for endless tweens).
    float Duration(bool includeLoops = true) const;
    // Seconds played after the delay, of all loops or of the current one.
    float Elapsed(bool includeLoops = true) const;
    // Of the current loop, 0..1.
    float ElapsedPercentage() const;
    int CompletedLoops() const { return _body ? _body->CompletedLoops() : 0; }
    int Loops() const { return _body ? _body->Loops : 0; }
    const Object* Target() const { return _body ? _body->Target() : nullptr; }
    const std::string& Id() const;

    TweenBody* Body() const { return _body.get(); }
    bool operator==(const Tween& other) const { return _body == other._body; }

private:
    std::shared_ptr<TweenBody> _body;
};

} // namespace engine
