#pragma once
// The state and timing of one tween; subclasses say what a position of the tween looks like.
//
// Timing: the delay runs first (once, not per loop); then each loop runs `Duration` seconds. The
// eased factor of a loop is Ease(t) with t its normalized time (1 - t on the backward loops of a
// yoyo). Start values are read when the delay is over (Startup), so a tween created now starts from
// whatever the value is then. Callbacks of one update come in the order OnStart, OnUpdate,
// OnStepComplete (each finished loop), OnComplete, OnKill.
//
// Owned by the TweenManager while active, and by the handles (engine::Tween) that refer to it.

#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Easing.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Object;
class TweenManager;

enum class LoopType {
    Restart,    // every loop from start to end
    Yoyo,       // forward, then backward, ...
    Incremental // every loop continues from the end of the previous one
};

class TweenBody {
public:
    using Callback = std::function<void()>;

    TweenBody() = default;
    TweenBody(const TweenBody&) = delete;
    TweenBody& operator=(const TweenBody&) = delete;
    virtual ~TweenBody() = default;

    // ---- settings ------------------------------------------------------------------------------
    double Duration = 0; // seconds per loop
    double Delay = 0;    // seconds before the first loop
    int Loops = 1;       // -1: without end
    LoopType Looping = LoopType::Restart;
    Ease EaseType = Ease::OutQuad;
    float EaseOvershoot = NAN;                       // Back overshoot / Elastic amplitude; NaN: default
    float EasePeriod = NAN;                          // Elastic period; NaN: default
    std::shared_ptr<const AnimationCurve> EaseCurve; // replaces EaseType when set
    bool IgnoreTimeScale = false;
    bool AutoKill = true; // killed once complete
    std::string Id;

    Callback OnStart, OnUpdate, OnStepComplete, OnComplete, OnKill;

    // The object the tween animates: kill-by-target finds it by this, and the tween is killed (without
    // callbacks, which usually touch that object) as soon as it is destroyed.
    void SetTarget(const Object* target);
    const Object* Target() const { return _target; }
    bool TargetAlive() const { return !_hasTarget || !_targetLife.expired(); }

    // ---- state ---------------------------------------------------------------------------------
    bool Killed() const { return _killed; }
    bool Completed() const { return _completed; }
    bool Playing() const { return _playing && !_killed && !_completed; }
    bool Started() const { return _started; }
    double Elapsed() const { return _elapsed; } // seconds of loops played (without the delay)
    double DelayElapsed() const { return _delayElapsed; }
    int CompletedLoops() const { return _completedLoops; }
    // Duration of all loops (infinity for endless ones).
    double FullDuration() const;

    // ---- control (what the handle and the manager call) --------------------------------------------
    // Advances by `delta` seconds of the tween's own clock.
    void Advance(double delta);
    void Pause() { _playing = false; }
    void Play() { _playing = true; }
    // Jumps to the end and completes (OnUpdate, OnStepComplete, OnComplete; killed when AutoKill).
    // An endless tween ends at the end of its current loop.
    void Complete();
    // With `complete` it completes first. OnKill runs once.
    void Kill(bool complete = false);
    // Back to the start with the delay, values restored when it had started; paused.
    void Rewind();
    // Rewind and play.
    void Restart();
    // Shows position `seconds` (delay skipped); completes when that is the end.
    void Goto(double seconds, bool andPlay);
    // Kills without any callback (the target is gone).
    void Abandon();

    // Releases callbacks and subclass resources once the manager has dropped a killed tween.
    virtual void Release();

protected:
    // Reads start values; called once, when the delay is over (or on a jump before that).
    virtual void Startup() {}
    // Shows the eased factor. `loopOffset` is the number of finished loops of an incremental tween
    // (0 otherwise): the value is start + (end - start) * (factor + loopOffset).
    virtual void Apply(float factor, int loopOffset) = 0;

private:
    friend class TweenManager;

    float EasedFactor(float t) const;
    void EnsureStarted();
    // Shows `_elapsed` and runs the callbacks it earns.
    void Render(bool callbacks);
    void Finish();
    static void Run(const Callback& callback);

    const Object* _target = nullptr;
    std::weak_ptr<void> _targetLife;
    bool _hasTarget = false;

    double _elapsed = 0;
    double _delayElapsed = 0;
    int _completedLoops = 0;
    bool _started = false;
    bool _playing = true;
    bool _completed = false;
    bool _killed = false;
    bool _fresh = true; // not yet updated by the manager
};

} // namespace engine
