/*
 * Implements a handle through which callers configure, control and query a tween body that it
 * shares. Setters and controls act only while the tween is active; otherwise they do nothing, and
 * setters still return the handle so that a chain goes on. The queries need only a body, so they
 * also answer for a tween that is no longer active, and give 0 or an empty id without one.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
const std::string kNoId;
}

// Drops any curve set earlier, so that the named ease is the one left in force.
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (IsActive()) {
        _body->EaseType = ease;
        _body->EaseOvershoot = overshootOrAmplitude;
        _body->EasePeriod = period;
        _body->EaseCurve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (IsActive()) {
        // The curve is held as shared and const, so it can be shared without being altered.
        _body->EaseCurve = std::make_shared<const AnimationCurve>(std::move(curve));
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (IsActive()) {
        // Negative delays become 0, and so does NaN, because std::max keeps its first argument
        // when the comparison fails.
        _body->Delay = std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (IsActive()) {
        // Any negative count is stored as -1 and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
        _body->Loops = loops < 0 ? -1 : std::max(loops, 1);
        _body->Looping = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (IsActive()) {
        _body->IgnoreTimeScale = ignoreTimeScale;
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (IsActive()) {
        _body->SetTarget(target);
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (IsActive()) {
        _body->Id = std::move(id);
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (IsActive()) {
        _body->AutoKill = autoKill;
    }
    return *this;
}

// Replaces the callback set before; callbacks do not add up. The same goes for the other four
// setters below.
Tween& Tween::OnStart(TweenBody::Callback callback) {
    if (IsActive()) {
        _body->OnStart = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(TweenBody::Callback callback) {
    if (IsActive()) {
        _body->OnUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnStepComplete(TweenBody::Callback callback) {
    if (IsActive()) {
        _body->OnStepComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(TweenBody::Callback callback) {
    if (IsActive()) {
        _body->OnComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnKill(TweenBody::Callback callback) {
    if (IsActive()) {
        _body->OnKill = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (IsActive()) {
        auto keep = _body; // a callback may drop this handle
        keep->Kill(complete);
    }
}

void Tween::Complete() {
    if (IsActive()) {
        // Held for the same reason as in Kill: the body has to outlive its own call.
        auto keep = _body;
        keep->Complete();
    }
}

void Tween::Rewind() {
    if (IsActive()) {
        auto keep = _body;
        keep->Rewind();
    }
}

void Tween::Restart() {
    if (IsActive()) {
        auto keep = _body;
        keep->Restart();
    }
}

void Tween::Pause() {
    if (IsActive()) {
        _body->Pause();
    }
}

void Tween::Play() {
    if (IsActive()) {
        _body->Play();
    }
}

void Tween::TogglePause() {
    if (IsActive()) {
        _body->Playing() ? _body->Pause() : _body->Play();
    }
}

void Tween::Goto(float seconds, bool andPlay) {
    if (IsActive()) {
        auto keep = _body;
        keep->Goto(seconds, andPlay);
    }
}

float Tween::Duration(bool includeLoops) const {
    if (!_body) {
        return 0.0f;
    }
    return static_cast<float>(includeLoops ? _body->FullDuration() : _body->Duration);
}

// Without loops this is the time within the current one: 5 seconds into a 2 second tween gives 1.
float Tween::Elapsed(bool includeLoops) const {
    if (!_body) {
        return 0.0f;
    }
    const double elapsed = _body->Elapsed();
    if (includeLoops || _body->Duration <= 0.0) {
        return static_cast<float>(elapsed);
    }
    // At the very end fmod would give 0, for example for 6 seconds of three 2 second loops, so a
    // completed tween reports its full duration.
    if (_body->Completed()) {
        return static_cast<float>(_body->Duration);
    }
    return static_cast<float>(std::fmod(elapsed, _body->Duration));
}

// A fraction from 0 to 1 of the current loop: 0.5 seconds of 2 gives 0.25. A tween of no length
// has nothing to divide by, so it jumps from 0 to 1 on completion.
float Tween::ElapsedPercentage() const {
    if (!_body || _body->Duration <= 0.0) {
        return _body && _body->Completed() ? 1.0f : 0.0f;
    }
    return Elapsed(false) / static_cast<float>(_body->Duration);
}

// Returns a reference, so the fallback has to be an object that outlives the call. Copy the id if
// it must survive the body or a later SetId.
const std::string& Tween::Id() const {
    return _body ? _body->Id : kNoId;
}

} // namespace engine
