/*
 * Plays named clips on the owning object, keeping one AnimationState per name with its own time,
 * speed, weight and wrap mode. Play enables one state and stops the others; AdvanceAnimation then
 * moves each enabled state's time, samples its clip onto the owner and collects the events it
 * passed. Those events go out through DispatchAnimationEvent once all states are sampled, first to
 * receiver components and then to bound handlers. Stopping a state also rewinds it, while
 * disabling it through SetEnabled keeps its time.
 */
#include "engine/anim/Animation.h"

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/ui/widgets/HandlerRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const Logger AnimLog{"anim"};

// Floating frame steps rarely add up to a clip's length exactly: this close counts as the end.
constexpr float kEndTolerance = 1e-5f;

} // namespace

// ---- AnimationState -------------------------------------------------------------------------------

void AnimationState::SetEnabled(bool enabled) {
    // Only a change from off to on arms the flag, which makes the next step include an event lying
    // exactly at the start time.
    if (enabled && !_enabled) {
        _eventsFromStart = true;
    }
    _enabled = enabled;
}

void AnimationState::SetTime(float seconds) {
    // Stored as given, without wrapping or clamping; SampleTime maps it into the clip later.
    _time = seconds;
    _eventsFromStart = true;
}

float AnimationState::NormalizedTime() const {
    const float length = Length();
    // A state of zero length reports 0 instead of dividing by zero.
    return length > 0.0f ? _time / length : 0.0f;
}

void AnimationState::SetNormalizedTime(float value) {
    SetTime(value * Length());
}

// ---- Animation ------------------------------------------------------------------------------------

Animation::Animation(const Animation& other)
    : Component(other), AnimationSystem::Client(other), DefaultClip(other.DefaultClip),
      PlayAutomatically(other.PlayAutomatically), Wrap(other.Wrap), UpdateMode(other.UpdateMode) {
    // States are cloned one by one, so the copy plays independently; the clips' playback positions
    // and enabled flags come along.
    _states.reserve(other._states.size());
    for (const auto& state : other._states) {
        _states.push_back(std::make_unique<AnimationState>(*state));
    }
}

Animation::~Animation() {
    StopAnimating();
}

void Animation::AddClip(ClipPtr clip, std::string name) {
    if (!clip) {
        AnimLog.Warning(fmt::format("AddClip '{}': no clip", name), this);
        return;
    }
    // Overwritten in place: pointers from State(name) stay valid, but the old state's progress and
    // settings are replaced by those of a new one.
    if (AnimationState* existing = State(name)) {
        *existing = AnimationState(std::move(name), std::move(clip));
        return;
    }
    _states.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
}

void Animation::AddClip(ClipPtr clip) {
    if (!clip) {
        AnimLog.Warning("AddClip: no clip", this);
        return;
    }
    // The name is copied out before the call, because clip is moved from in the same argument
    // list.
    std::string name = clip->Name;
    AddClip(std::move(clip), std::move(name));
}

void Animation::RemoveClip(std::string_view name) {
    // Destroys the state, so pointers to it obtained from State become invalid. An unknown name
    // changes nothing.
    std::erase_if(_states, [name](const auto& state) { return state->Name() == name; });
}

ClipPtr Animation::GetClip(std::string_view name) const {
    const AnimationState* state = State(name);
    return state ? state->Clip() : nullptr;
}

AnimationState* Animation::State(std::string_view name) {
    for (auto& state : _states) {
        if (state->Name() == name) {
            return state.get();
        }
    }
    return nullptr;
}

const AnimationState* Animation::State(std::string_view name) const {
    return const_cast<Animation*>(this)->State(name);
}

std::vector<std::string> Animation::ClipNames() const {
    std::vector<std::string> names;
    names.reserve(_states.size());
    for (const auto& state : _states) {
        names.push_back(state->Name());
    }
    return names;
}

AnimationState* Animation::EnsureDefaultState() {
    if (!DefaultClip) {
        return nullptr;
    }
    // The lookup is by name alone: a state already registered under the default clip's name is
    // used even if it holds another clip.
    if (AnimationState* state = State(DefaultClip->Name)) {
        return state;
    }
    _states.push_back(std::make_unique<AnimationState>(DefaultClip->Name, DefaultClip));
    return _states.back().get();
}

bool Animation::Play() {
    AnimationState* state = EnsureDefaultState();
    if (!state) {
        AnimLog.Warning(fmt::format("'{}': no default clip to play", Owner() ? Owner()->Path() : Name()), this);
        return false;
    }
    const std::string name = state->Name();
    return Play(name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = State(name);
    if (!target) {
        AnimLog.Warning(
            fmt::format("clip '{}' could not be played: '{}' has no such clip", name, Owner() ? Owner()->Path() : ""),
            this);
        return false;
    }
    // An explicit request overrides an automatic start that is still waiting for the next step.
    _autoPlayPending = false;
    for (auto& state : _states) {
        if (state.get() != target && state->_enabled) {
            StopState(*state);
        }
    }
    // A clip that is already running is left at its current time, so calling Play every frame does
    // not restart it. One paused by SetEnabled(false) resumes where it stood.
    if (!target->_enabled) {
        target->SetEnabled(true);
    }
    target->_weight = 1.0f;
    return true;
}

// Does not touch the animated object, which keeps the last sampled pose.
void Animation::StopState(AnimationState& state) {
    state._enabled = false;
    state._time = 0.0f;
    state._eventsFromStart = false;
}

void Animation::Stop() {
    _autoPlayPending = false;
    for (auto& state : _states) {
        StopState(*state);
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = State(name)) {
        StopState(*state);
    }
}

void Animation::Rewind() {
    for (auto& state : _states) {
        // The enabled flag stays as it is, so a running clip carries on from 0 and passes its
        // events at 0 again.
        state->SetTime(0.0f);
    }
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* state = State(name)) {
        state->SetTime(0.0f);
    }
}

bool Animation::IsPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const auto& state) { return state->_enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = State(name);
    return state && state->_enabled;
}

WrapMode Animation::EffectiveWrap(const AnimationState& state) const {
    // The most specific setting wins: state, then clip, then this component, and Once if all are
    // Default. With a Default state, a Loop clip and a PingPong component, the result is Loop.
    if (state._wrap != WrapMode::Default) {
        return state._wrap;
    }
    if (state._clip && state._clip->Wrap != WrapMode::Default) {
        return state._clip->Wrap;
    }
    return Wrap != WrapMode::Default ? Wrap : WrapMode::Once;
}

void Animation::SampleState(AnimationState& state, float time) {
    if (state._clip && Owner()) {
        // Weights above 1 are capped here and not in the state, so the stored weight keeps its
        // value.
        state._clip->SampleOnto(*Owner(), time, std::min(state._weight, 1.0f));
    }
}

float Animation::SampleTime(const AnimationState& state) const {
    const float length = state.Length();
    switch (EffectiveWrap(state)) {
    case WrapMode::Loop:
        // _time runs on past the end, so the position within the clip is derived here; a zero
        // length gives 0 because there is no period to repeat.
        return length > 0.0f ? Mathf::Repeat(state._time, length) : 0.0f;
    case WrapMode::PingPong:
        return length > 0.0f ? Mathf::PingPong(state._time, length) : 0.0f;
    default:
        // Time 2.5 in a clip of length 2 samples at 2, holding the last pose.
        return std::clamp(state._time, 0.0f, length);
    }
}

void Animation::Sample() {
    Ref<Animation> self(this);
    for (size_t i = 0; i < _states.size() && self; ++i) {
        AnimationState& state = *_states[i];
        if (state._enabled) {
            SampleState(state, SampleTime(state));
        }
    }
}

void Animation::OnEnable() {
    StartAnimating();
    // The start is only noted here and happens in the next AdvanceAnimation, so a Play call made
    // in between takes precedence.
    if (PlayAutomatically && DefaultClip && !IsPlaying()) {
        _autoPlayPending = true;
    }
}

void Animation::OnDisable() {
    StopAnimating();
    _autoPlayPending = false;
    // Everything is rewound, so enabling the component again does not continue a clip midway.
    for (auto& state : _states) {
        StopState(*state);
    }
}

void Animation::AdvanceAnimation(float scaled, float unscaled) {
    if (_autoPlayPending) {
        _autoPlayPending = false;
        // Checked again because the setting may have changed, or a state may have been enabled,
        // since OnEnable.
        if (PlayAutomatically && !IsPlaying()) {
            Play();
        }
    }
    const float delta = UpdateMode == AnimationUpdate::Unscaled ? unscaled : scaled;
    // Events wait until the sampling loop is done, so handlers see the pose of the whole step and
    // cannot alter the states while the loop walks over them.
    std::vector<PendingEvent> events;
    Ref<Animation> self(this);
    // States are never removed here, but a clip on the active flag may deactivate this player.
    for (size_t i = 0; i < _states.size() && self; ++i) {
        AnimationState& state = *_states[i];
        if (!state._enabled) {
            continue;
        }
        const float length = state.Length();
        const float from = state._time;
        float to = from + delta * state._speed;
        const WrapMode wrap = EffectiveWrap(state);
        // Read and cleared together: the start point counts for one step only, otherwise an event
        // on the border of two steps would be reported by both.
        const bool includeFrom = state._eventsFromStart;
        state._eventsFromStart = false;
        // A step that lands a hair short of the end counts as reaching it.
        if (state._speed >= 0.0f && from < length && to < length && to >= length - kEndTolerance) {
            to = length;
        }
        const bool once = wrap == WrapMode::Once || wrap == WrapMode::Default;
        // Only Once finishes by itself. Forward play ends at the length, backward play at 0, so a
        // clip played backwards from time 0 ends in its first step.
        const bool ended = once && (state._speed >= 0.0f ? to >= length - kEndTolerance : to <= 0.0f);
        if (ended) {
            // Drops the overshoot, so that the last sample and the event window stop exactly at
            // the clip's edge.
            to = state._speed >= 0.0f ? length : 0.0f;
        }
        if (state._clip && !state._clip->Events.empty()) {
            // The clip pointer is stored with the event because dispatch happens later and needs
            // the clip's name.
            auto collect = [&](const AnimationEvent& e) { events.push_back({state._clip, e}); };
            if (to >= from) {
                ForEachPassedEvent(*state._clip, wrap, from, to, includeFrom, collect);
            } else {
                // Played backwards: the same window, mirrored.
                ForEachPassedEvent(*state._clip, wrap, to, from, includeFrom, collect);
            }
        }
        // Looping states store the unwrapped time; the next event window therefore starts where
        // this one ended, also across a loop border.
        state._time = to;
        SampleState(state, SampleTime(state));
        // Must follow the sampling: StopState sets the time to 0, and the final pose would be
        // lost.
        if (ended) {
            StopState(state);
        }
    }
    for (const PendingEvent& pending : events) {
        // A handler may destroy the player or detach it from its object; the remaining events are
        // then dropped.
        if (!self || !Owner()) {
            break;
        }
        DispatchAnimationEvent(*this, *pending.Clip, pending.Event);
    }
}

void DispatchAnimationEvent(Component& player, const AnimationClip& clip, const AnimationEvent& event) {
    SceneObject* owner = player.Owner();
    if (!owner) {
        return;
    }
    bool handled = false;
    Ref<SceneObject> alive(owner);
    // A snapshot of references, since a receiver may add or destroy components while the event is
    // being delivered.
    std::vector<Ref<Component>> components;
    for (Component* component : owner->GetComponents<Component>()) {
        components.emplace_back(component);
    }
    for (const Ref<Component>& ref : components) {
        if (!alive) {
            return;
        }
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(ref.Get())) {
            // The call stands left of the ||, so later receivers still get the event after an
            // earlier one has handled it.
            handled = receiver->ReceiveAnimationEvent(event) || handled;
        }
    }
    // Bound handlers are a fallback: one component that handled the event is enough to skip them.
    if (handled || !alive) {
        return;
    }
    // Then the template-bound handlers of the object and its ancestors.
    if (FindHandlerTarget(owner, event.FunctionName)) {
        // Handlers get the event's integer parameter only, whereas receivers get the whole event.
        InvokeHandler(owner, event.FunctionName, event.IntParameter);
        return;
    }
    AnimLog.Warning(fmt::format("animation event '{}' of clip '{}' on '{}' has no receiver", event.FunctionName,
                                clip.Name, owner->Path()),
                    &player);
}

} // namespace engine
