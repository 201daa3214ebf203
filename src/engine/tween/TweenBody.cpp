/*
 * Turns elapsed time into an eased position and runs the callbacks that position earns. Advance
 * spends the delay, starts the tween once and hands over to Render, which works out the loop and
 * the factor for the subclass's Apply. Goto and Complete enter at the same start step after
 * skipping the delay. A callback may kill or restart the tween, so _killed and _completed are read
 * again after callbacks before more is done.
 */
#include "engine/tween/TweenBody.h"

#include "engine/Object.h"

#include <algorithm>
#include <limits>

namespace engine {

void TweenBody::SetTarget(const Object* target) {
    _target = target;
    // An empty weak pointer also reads as expired, so this flag tells a tween without a target
    // from one whose target is gone.
    _hasTarget = target != nullptr;
    _targetLife = target ? target->LifeToken() : std::weak_ptr<void>{};
}

double TweenBody::FullDuration() const {
    if (Loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return Duration * std::max(Loops, 1);
}

float TweenBody::EasedFactor(float t) const {
    if (EaseCurve) {
        const float end = EaseCurve->EndTime();
        // With a last key at 2 s, t = 0.25 reads the curve at 0.5.
        return EaseCurve->Evaluate(end > 0.0f ? t * end : t);
    }
    return Easing::Evaluate(EaseType, t, EaseOvershoot, EasePeriod);
}

void TweenBody::Run(const Callback& callback) {
    if (callback) {
        Callback call = callback; // the callback may replace itself
        call();
    }
}

void TweenBody::EnsureStarted() {
    if (_started) {
        return;
    }
    _started = true;
    Startup();
    Run(OnStart);
}

void TweenBody::Advance(double delta) {
    if (_killed || _completed || !_playing) {
        return;
    }
    double rest = delta;
    if (_delayElapsed < Delay) {
        _delayElapsed += rest;
        if (_delayElapsed < Delay) {
            return;
        }
        // What is left after the delay goes to the first loop: 0.9 s waited of 1 s plus a step of
        // 0.3 s leaves 0.2 s.
        rest = _delayElapsed - Delay;
        _delayElapsed = Delay;
    }
    EnsureStarted();
    if (_killed) {
        return;
    }
    _elapsed += rest;
    Render(true);
}

void TweenBody::Render(bool callbacks) {
    const int loops = Loops == 0 ? 1 : Loops;
    int completed = 0;
    int loopIndex = 0;
    float t = 1.0f;
    bool done = false;
    if (Duration <= 0.0) {
        done = true;
        completed = std::max(loops, 1);
        loopIndex = completed - 1;
    } else if (loops > 0 && _elapsed >= Duration * loops) {
        done = true;
        completed = loops;
        loopIndex = loops - 1;
    } else {
        const double whole = std::floor(_elapsed / Duration);
        // The cap keeps the cast within int on an endless tween.
        completed = static_cast<int>(std::min(whole, static_cast<double>(std::numeric_limits<int>::max() - 1)));
        loopIndex = completed;
        // Duration 2 and 5 s played give whole = 2 and t = 0.5, halfway through the third loop.
        t = static_cast<float>((_elapsed - whole * Duration) / Duration);
    }
    const bool backward = Looping == LoopType::Yoyo && (loopIndex % 2) == 1;
    Apply(EasedFactor(backward ? 1.0f - t : t), Looping == LoopType::Incremental ? loopIndex : 0);

    const int newSteps = completed - _completedLoops;
    // Stored even when callbacks are off, so loops skipped by Goto are not reported by a later
    // Advance.
    _completedLoops = completed;
    if (callbacks) {
        Run(OnUpdate);
        for (int i = 0; i < newSteps && !_killed; ++i) {
            Run(OnStepComplete);
        }
    }
    if (done && !_killed && !_completed) {
        Finish();
    }
}

void TweenBody::Finish() {
    _completed = true;
    Run(OnComplete);
    // OnComplete may have restarted it.
    if (_completed && AutoKill && !_killed) {
        Kill(false);
    }
}

void TweenBody::Complete() {
    if (_killed || _completed) {
        return;
    }
    _delayElapsed = Delay;
    EnsureStarted();
    if (_killed) {
        return;
    }
    if (Loops >= 0 || Duration <= 0.0) {
        _elapsed = std::max(_elapsed, FullDuration());
        Render(true);
        return;
    }
    // Endless: the end of the loop it is in.
    const int loopIndex = static_cast<int>(std::floor(_elapsed / Duration));
    // Duration 2 and 5 s played is loop index 2, which ends at 6 s.
    _elapsed = (loopIndex + 1) * Duration;
    const bool backward = Looping == LoopType::Yoyo && (loopIndex % 2) == 1;
    Apply(EasedFactor(backward ? 0.0f : 1.0f), Looping == LoopType::Incremental ? loopIndex : 0);
    _completedLoops = loopIndex + 1;
    Run(OnUpdate);
    if (!_killed) {
        Run(OnStepComplete);
    }
    if (!_killed && !_completed) {
        Finish();
    }
}

void TweenBody::Kill(bool complete) {
    if (_killed) {
        return;
    }
    if (complete) {
        Complete();
        // Finishing with AutoKill on has already killed it and run OnKill.
        if (_killed) {
            return;
        }
    }
    // Set before the callback, so a Kill from inside OnKill returns at once.
    _killed = true;
    Run(OnKill);
}

void TweenBody::Abandon() {
    _killed = true;
}

void TweenBody::Rewind() {
    if (_killed) {
        return;
    }
    _playing = false;
    _completed = false;
    _delayElapsed = 0;
    _elapsed = 0;
    _completedLoops = 0;
    // _started stays set, so a replay keeps the start values first read and does not run OnStart
    // again.
    if (_started) {
        Apply(EasedFactor(0.0f), 0);
    }
}

void TweenBody::Restart() {
    if (_killed) {
        return;
    }
    Rewind();
    _playing = true;
}

void TweenBody::Goto(double seconds, bool andPlay) {
    if (_killed) {
        return;
    }
    _completed = false;
    _delayElapsed = Delay;
    EnsureStarted();
    if (_killed) {
        return;
    }
    _elapsed = std::clamp(seconds, 0.0, FullDuration());
    _playing = andPlay;
    Render(false);
}

void TweenBody::Release() {
    OnStart = nullptr;
    OnUpdate = nullptr;
    OnStepComplete = nullptr;
    OnComplete = nullptr;
    OnKill = nullptr;
    EaseCurve.reset();
}

} // namespace engine
