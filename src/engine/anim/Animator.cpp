/*
 * Runs a controller's layered state machines and writes the resulting clip poses onto the owner's
 * tree. Play requests and parameter writes only store values; Update then applies the plays, moves
 * time, takes transitions, samples clips and last dispatches the animation events it gathered. The
 * runtime state mirrors the controller by index and is built lazily through EnsureLayers, which
 * must succeed before _built, _layers or _parameters are indexed. Behaviours run in the middle of
 * an update and may swap the controller or destroy the animator, so the loops test for both as
 * they go.
 */
#include "engine/anim/Animator.h"

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/anim/AnimationEventReceiver.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

const Logger AnimLog{"anim"};

// Words for the log messages about a parameter of the wrong type. The switch has no default label,
// so a compiler can point out an enumerator added later.
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

} // namespace

// An info without a state has an empty Name and matches nothing, not even an empty query.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    if (Name.empty()) {
        return false;
    }
    if (name == Name) {
        return true;
    }
    // Compares the full path piece by piece without building a joined string. For "Base
    // Layer.Idle" the size must be 10 + 1 + 4 = 15; testing the size first keeps the index of the
    // dot in range.
    return name.size() == LayerName.size() + 1 + Name.size() && name.substr(0, LayerName.size()) == LayerName &&
           name[LayerName.size()] == '.' && name.substr(LayerName.size() + 1) == Name;
}

// Equal text gives equal hashes on every run, so callers may store them. The 32-bit result is
// returned as an int, so negative values are normal.
int Animator::StringToHash(std::string_view name) {
    // FNV-1a, 32 bits.
    std::uint32_t hash = 2166136261u;
    // Taken as unsigned char so that bytes above 127 are not sign-extended, which would change the
    // hash where char is signed.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// Copies the settings but none of the runtime state: the copy builds its own layers on first use,
// starts in the default states with default parameters, and is not registered for animation.
Animator::Animator(const Animator& other)
    : Component(other), AnimationSystem::Client(other), Controller(other.Controller), UpdateMode(other.UpdateMode),
      Speed(other.Speed), KeepStateOnDisable(other.KeepStateOnDisable) {}

// Unregisters before the base destructors run, while the object is still a whole Animator.
Animator::~Animator() {
    StopAnimating();
}

// Brings the runtime state in line with Controller and tells whether there is one. It is const and
// works on mutable fields, so even a getter called after Controller was replaced discards the old
// layers, parameters and pending plays.
bool Animator::EnsureLayers() const {
    if (!Controller) {
        _built.reset();
        _layers.clear();
        _parameters.clear();
        return false;
    }
    if (_built != Controller) {
        _built = Controller;
        ResetLayers(false);
    }
    return true;
}

// Rebuilds every layer and parameter from _built. Entered starts false, so the next Update enters
// the default states; no OnStateExit is sent for the states being dropped, and their cloned
// behaviours go with them. keepPending carries over only the Play requests.
void Animator::ResetLayers(bool keepPending) const {
    if (!_built) {
        return;
    }
    std::vector<LayerState> layers(_built->Layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        const AnimatorLayerData& data = _built->Layers[i];
        layers[i].State = data.DefaultStateIndex();
        layers[i].Weight = i == 0 ? 1.0f : data.DefaultWeight;
        // Must read the old layers before they are replaced below.
        if (keepPending && i < _layers.size()) {
            layers[i].PendingState = _layers[i].PendingState;
            layers[i].PendingTime = _layers[i].PendingTime;
        }
    }
    _layers = std::move(layers);
    _parameters.assign(_built->Parameters.size(), {});
    for (size_t i = 0; i < _parameters.size(); ++i) {
        const AnimatorParameter& p = _built->Parameters[i];
        // A trigger starts unset whatever its DefaultBool says.
        _parameters[i] = {p.DefaultFloat, p.DefaultInt,
                          p.Type == AnimatorParameterType::Trigger ? false : p.DefaultBool};
    }
}

// EnsureLayers resets only when the controller has changed, hence the explicit second reset here.
void Animator::Rebind() {
    if (EnsureLayers()) {
        ResetLayers(false);
    }
}

// ---- playing ------------------------------------------------------------------------------------

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!EnsureLayers()) {
        AnimLog.Warning(
            fmt::format("Animator.Play '{}': '{}' has no controller", state, Owner() ? Owner()->Path() : ""), this);
        return;
    }
    // A negative layer searches all layers from the first and stops at the first match; otherwise
    // the range is just that one layer.
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? static_cast<int>(_layers.size()) - 1 : layer;
    if (layer >= static_cast<int>(_layers.size())) {
        AnimLog.Warning(fmt::format("Animator.Play '{}': no layer {} on '{}'", state, layer,
                                    Owner() ? Owner()->Path() : std::string()),
                        this);
        return;
    }
    for (int i = first; i <= last; ++i) {
        const int found = _built->Layers[i].FindState(state);
        if (found >= 0) {
            // Only recorded here: the current state stays as it is until the next Update. A later
            // Play on the same layer overwrites this one, so after Play("A") and Play("B") only B
            // is entered.
            _layers[i].PendingState = found;
            _layers[i].PendingTime = normalizedTime;
            return;
        }
    }
    AnimLog.Warning(
        fmt::format("Animator.Play: state '{}' could not be found on '{}'", state, Owner() ? Owner()->Path() : ""),
        this);
}

// Like the overload by name, except that the hash may be of the short name or of the full path
// with the layer's name.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!EnsureLayers()) {
        AnimLog.Warning(fmt::format("Animator.Play {}: no controller", stateHash), this);
        return;
    }
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? static_cast<int>(_layers.size()) - 1 : std::min(layer, LayerCount() - 1);
    for (int i = first; i <= last; ++i) {
        const int found = _built->Layers[i].FindState(stateHash);
        if (found >= 0) {
            _layers[i].PendingState = found;
            _layers[i].PendingTime = normalizedTime;
            return;
        }
    }
    AnimLog.Warning(fmt::format("Animator.Play: state hash {} could not be found", stateHash), this);
}

// Returns this animator's own copies of a state's behaviours, cloning them at the first request.
// They are kept between visits to the state, so their fields persist until the layers are reset.
// The reference points into _layers and ends with such a reset.
std::vector<std::unique_ptr<StateMachineBehaviour>>& Animator::BehavioursOf(int layerIndex, int state) {
    LayerState& layer = _layers[layerIndex];
    const auto& prototypes = _built->Layers[layerIndex].States[state].Behaviours;
    if (layer.Behaviours.size() <= static_cast<size_t>(state)) {
        layer.Behaviours.resize(_built->Layers[layerIndex].States.size());
    }
    auto& own = layer.Behaviours[state];
    if (own.size() != prototypes.size()) {
        own.clear();
        for (const auto& prototype : prototypes) {
            // A null prototype still takes a slot; otherwise the sizes would never match and each
            // call would clone the whole list again, losing the behaviours' fields.
            own.push_back(prototype ? prototype->Clone() : nullptr);
        }
    }
    return own;
}

// Makes `state` current and tells its behaviours. Both indices must be valid for _built. The layer
// is updated before the callbacks, so a behaviour that queries the animator already sees the new
// state and time.
void Animator::Enter(int layerIndex, int state, double normalizedTime) {
    LayerState& layer = _layers[layerIndex];
    layer.State = state;
    layer.NormalizedTime = normalizedTime;
    layer.Entered = true;
    if (_built->Layers[layerIndex].States[state].Behaviours.empty()) {
        return;
    }
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layerIndex);
    // A behaviour may destroy the animator, so the reference is tested before each access to the
    // list.
    Ref<Animator> self(this);
    auto& behaviours = BehavioursOf(layerIndex, state);
    for (size_t i = 0; i < behaviours.size() && self; ++i) {
        if (behaviours[i]) {
            behaviours[i]->OnStateEnter(*this, info, layerIndex);
        }
    }
}

// Sends OnStateExit once for each delivered entry. A state that was set but never entered, such as
// the default state after a reset, is left silently. State itself is not changed; the Enter that
// follows does that.
void Animator::Exit(int layerIndex) {
    LayerState& layer = _layers[layerIndex];
    if (!layer.Entered || layer.State < 0) {
        return;
    }
    // Cleared before the callbacks, so an Exit reached again from within one does nothing.
    layer.Entered = false;
    const int state = layer.State;
    if (_built->Layers[layerIndex].States[state].Behaviours.empty()) {
        return;
    }
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layerIndex);
    Ref<Animator> self(this);
    auto& behaviours = BehavioursOf(layerIndex, state);
    for (size_t i = 0; i < behaviours.size() && self; ++i) {
        if (behaviours[i]) {
            behaviours[i]->OnStateExit(*this, info, layerIndex);
        }
    }
}

// All conditions must hold; an empty list holds, which lets a transition depend on its exit time
// alone.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.Conditions) {
        int index = -1;
        for (size_t i = 0; i < _built->Parameters.size(); ++i) {
            if (_built->Parameters[i].Name == condition.Parameter) {
                index = static_cast<int>(i);
                break;
            }
        }
        // A condition on a parameter the controller lacks blocks its transition.
        if (index < 0) {
            return false;
        }
        const AnimatorParameter& p = _built->Parameters[index];
        const ParameterValue& v = _parameters[index];
        // Takes the field that matches the declared type, so a Float parameter at 2.7 is greater
        // than a threshold of 2.5, although its Int field holds 2.
        const float number = p.Type == AnimatorParameterType::Float ? v.Float : static_cast<float>(v.Int);
        bool holds = false;
        switch (condition.Mode) {
        // Triggers keep their set flag in Bool too, so If and IfNot serve both types.
        case ConditionMode::If:
            holds = v.Bool;
            break;
        case ConditionMode::IfNot:
            holds = !v.Bool;
            break;
        case ConditionMode::Greater:
            holds = number > condition.Threshold;
            break;
        case ConditionMode::Less:
            holds = number < condition.Threshold;
            break;
        case ConditionMode::Equals:
            holds = number == condition.Threshold;
            break;
        case ConditionMode::NotEqual:
            holds = number != condition.Threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Clears the triggers named by a transition being taken; plain bools keep their value.
void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.Conditions) {
        for (size_t i = 0; i < _built->Parameters.size(); ++i) {
            if (_built->Parameters[i].Name == condition.Parameter &&
                _built->Parameters[i].Type == AnimatorParameterType::Trigger) {
                _parameters[i].Bool = false;
            }
        }
    }
}

// Takes at most one transition, the first in list order that qualifies, and returns whether one
// was taken.
bool Animator::TryTransitions(int layerIndex, const std::vector<AnimatorTransition>& transitions) {
    const AnimatorLayerData& data = _built->Layers[layerIndex];
    for (const AnimatorTransition& transition : transitions) {
        // Neither an exit time nor a condition would fire on every update: never taken.
        if (!transition.HasExitTime && transition.Conditions.empty()) {
            continue;
        }
        // Compares the running time, not the fraction within a loop: an ExitTime of 0.75 is still
        // met at 1.2, while an ExitTime of 2 waits for two full passes.
        if (transition.HasExitTime && _layers[layerIndex].NormalizedTime < transition.ExitTime) {
            continue;
        }
        if (!ConditionsHold(transition)) {
            continue;
        }
        const int destination = data.FindState(transition.Destination);
        // Skipped before any trigger is consumed, so a transition to an unknown state does not use
        // up a trigger that a later one could take.
        if (destination < 0) {
            continue;
        }
        // Consumed before the callbacks run, so a trigger set by OnStateExit or OnStateEnter
        // survives for a later check.
        ConsumeTriggers(transition);
        Exit(layerIndex);
        if (_built && layerIndex < static_cast<int>(_layers.size())) {
            // The new state starts at 0; time that ran past the exit time is not carried over.
            Enter(layerIndex, destination, 0.0);
        }
        return true;
    }
    return false;
}

// Turns running time into seconds within the clip. With a 4 second clip, 2.25 gives 1 second when
// looping and 4 seconds, the last frame, when not. Negative time gives 0 in both cases.
float Animator::ClipTime(const AnimatorStateData& state, double normalizedTime) const {
    const float length = state.Clip ? state.Clip->Duration() : 0.0f;
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (state.Loops()) {
        return static_cast<float>(std::fmod(std::max(normalizedTime, 0.0), 1.0) * length);
    }
    return static_cast<float>(std::clamp(normalizedTime, 0.0, 1.0) * length);
}

// Every layer's pending play is applied before any layer's time moves, and all poses are written
// before the first event is dispatched. A behaviour that swaps the controller ends the remaining
// layer work of this call; the new controller starts with the next one.
void Animator::Update(float delta) {
    if (!EnsureLayers()) {
        return;
    }
    Ref<Animator> self(this);
    const AnimatorControllerPtr controller = _built; // kept alive even if a behaviour swaps it
    std::vector<std::pair<ClipPtr, AnimationEvent>> events;
    std::vector<bool> justEntered(_layers.size(), false);

    // Pending plays, and the first entry of each layer's state.
    for (size_t i = 0; i < _layers.size() && self && _built == controller; ++i) {
        LayerState& layer = _layers[i];
        if (layer.PendingState >= 0) {
            const int state = layer.PendingState;
            const float time = layer.PendingTime;
            layer.PendingState = -1;
            layer.PendingTime = KeepTime;
            // KeepTime on the state already playing changes nothing: no exit, no entry, no jump in
            // time. Any explicit time re-enters the state, even the same one.
            if (time == KeepTime && state == layer.State && layer.Entered) {
                continue;
            }
            // Does nothing before the first entry, so a Play made ahead of the first Update
            // replaces the default state without that state's behaviours ever being told.
            Exit(static_cast<int>(i));
            if (self && _built == controller) {
                Enter(static_cast<int>(i), state, time == KeepTime || std::isnan(time) ? 0.0 : time);
                justEntered[i] = true;
            }
        } else if (!layer.Entered && layer.State >= 0) {
            // First entry after a build or reset: the default state gets its OnStateEnter here
            // rather than when the layers were built.
            Enter(static_cast<int>(i), layer.State, layer.NormalizedTime);
            justEntered[i] = true;
        }
    }

    // Time, events, transitions.
    const double step = static_cast<double>(delta) * Speed;
    // The layer count is read again each round, since callbacks can rebuild the layers.
    for (size_t i = 0; i < _layers.size() && self && _built == controller; ++i) {
        if (_layers[i].State < 0) {
            continue;
        }
        const AnimatorStateData& state = controller->Layers[i].States[_layers[i].State];
        const float length = state.Length();
        const double before = _layers[i].NormalizedTime;
        if (step != 0.0) {
            // With a step of 0.5 seconds, a state speed of 2 and a length of 4, time grows by
            // 0.25. A state of zero length cannot be divided by and gains a whole pass per forward
            // step, so an exit time of 1 is reached at once.
            _layers[i].NormalizedTime += length > 0.0f ? step * state.Speed / length : (step > 0.0 ? 1.0 : 0.0);
        }
        // A step that lands a hair short of the end of the first pass counts as reaching it.
        if (before < 1.0 && _layers[i].NormalizedTime < 1.0 && _layers[i].NormalizedTime >= 1.0 - 1e-5) {
            // For example 0.999995 becomes 1, so a transition with an ExitTime of 1 is taken in
            // this step and not one update later.
            _layers[i].NormalizedTime = 1.0;
        }
        const double after = _layers[i].NormalizedTime;
        // The window is in unwrapped seconds: going from 0.9 to 1.1 on a 2 second clip covers 1.8
        // to 2.2, and the wrap mode says how to read the part past the end. Min and max keep it
        // ascending when time runs backwards.
        if (state.Clip && !state.Clip->Events.empty() && length > 0.0f) {
            const WrapMode wrap = state.Loops() ? WrapMode::Loop : WrapMode::ClampForever;
            const float from = static_cast<float>(std::min(before, after) * length);
            const float to = static_cast<float>(std::max(before, after) * length);
            // Events are gathered with their clip and not sent yet, because the handlers must run
            // after the poses are written.
            ForEachPassedEvent(*state.Clip, wrap, from, to, justEntered[i],
                               [&](const AnimationEvent& e) { events.emplace_back(state.Clip, e); });
        }
        const int layerIndex = static_cast<int>(i);
        // Any-state transitions come first; the state's own are tried only if none of those was
        // taken, so a layer changes state through transitions at most once per step.
        if (!TryTransitions(layerIndex, controller->Layers[i].AnyStateTransitions) && self && _built == controller) {
            TryTransitions(layerIndex, state.Transitions);
        }
        // Reads the state afresh, because a transition may have changed it: the new state then
        // gets OnStateUpdate in the same call as its OnStateEnter.
        if (self && _built == controller && i < _layers.size() && _layers[i].State >= 0 && _layers[i].Entered) {
            const int current = _layers[i].State;
            if (!controller->Layers[i].States[current].Behaviours.empty()) {
                const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layerIndex);
                auto& behaviours = BehavioursOf(layerIndex, current);
                for (size_t b = 0; b < behaviours.size() && self; ++b) {
                    if (behaviours[b]) {
                        behaviours[b]->OnStateUpdate(*this, info, layerIndex);
                    }
                }
            }
        }
    }

    // Poses: the first layer fully, later ones by their weight.
    if (self && _built == controller && Owner()) {
        // Layers are written in order, later ones over earlier ones. A transition taken above
        // shows the new state's pose at time 0 straight away, without a cross-fade.
        for (size_t i = 0; i < _layers.size() && self; ++i) {
            const float weight = i == 0 ? 1.0f : _layers[i].Weight;
            if (_layers[i].State < 0 || weight <= 0.0f) {
                continue;
            }
            const AnimatorStateData& state = controller->Layers[i].States[_layers[i].State];
            if (state.Clip) {
                // SetLayerWeight clamps, but a DefaultWeight comes from the data unclamped, hence
                // the cap at 1.
                state.Clip->SampleOnto(*Owner(), ClipTime(state, _layers[i].NormalizedTime), std::min(weight, 1.0f));
            }
        }
    }
    // A handler may destroy the animator or detach its owner, so both are checked before each
    // event. The stored ClipPtr keeps the clip alive until then.
    for (const auto& [clip, event] : events) {
        if (!self || !Owner()) {
            break;
        }
        DispatchAnimationEvent(*this, *clip, event);
    }
}

void Animator::AdvanceAnimation(float scaled, float unscaled) {
    Update(UpdateMode == AnimationUpdate::Unscaled ? unscaled : scaled);
}

// The reset put off by OnDisable happens here. Plays requested while disabled survive it, but
// parameters set in that time return to their defaults.
void Animator::OnEnable() {
    StartAnimating();
    if (_resetOnEnable) {
        _resetOnEnable = false;
        if (EnsureLayers()) {
            ResetLayers(true);
        }
    }
}

// Only marks the reset, so state and parameters can still be read while the animator is disabled.
void Animator::OnDisable() {
    StopAnimating();
    if (!KeepStateOnDisable) {
        _resetOnEnable = true;
    }
}

// ---- state info -----------------------------------------------------------------------------------

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!EnsureLayers()) {
        return info;
    }
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) {
        AnimLog.Warning(fmt::format("GetCurrentAnimatorStateInfo: invalid layer {}", layer), this);
        return info;
    }
    const AnimatorLayerData& data = _built->Layers[layer];
    info.LayerName = data.Name;
    const int state = _layers[layer].State;
    // With no state only LayerName is filled in; the other fields keep their defaults.
    if (state < 0) {
        return info;
    }
    const AnimatorStateData& s = data.States[state];
    info.Name = s.Name;
    info.ShortNameHash = StringToHash(s.Name);
    info.FullPathHash = StringToHash(data.Name + "." + s.Name);
    info.NormalizedTime = static_cast<float>(_layers[layer].NormalizedTime);
    info.Length = s.Length();
    info.Speed = s.Speed;
    info.Loop = s.Loops();
    return info;
}

// Answers false for a bad layer or a missing controller without logging, unlike the calls that act
// on a layer.
bool Animator::HasState(int layer, int stateHash) const {
    if (!EnsureLayers() || layer < 0 || layer >= static_cast<int>(_layers.size())) {
        return false;
    }
    return _built->Layers[layer].FindState(stateHash) >= 0;
}

bool Animator::HasState(std::string_view state) const {
    return EnsureLayers() && !_built->Layers.empty() && _built->Layers[0].FindState(state) >= 0;
}

// ---- parameters -----------------------------------------------------------------------------------

const Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type,
                                                    const char* operation) const {
    if (!EnsureLayers()) {
        AnimLog.Warning(fmt::format("{} '{}': no controller", operation, name), this);
        return nullptr;
    }
    for (size_t i = 0; i < _built->Parameters.size(); ++i) {
        const AnimatorParameter& p = _built->Parameters[i];
        if (p.Name != name) {
            continue;
        }
        // Float and Int may stand in for each other; Bool and Trigger must match exactly, so
        // SetBool on a trigger logs a warning and changes nothing.
        const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        const bool numericParameter = p.Type == AnimatorParameterType::Float || p.Type == AnimatorParameterType::Int;
        if (p.Type != type && !(numeric && numericParameter)) {
            AnimLog.Warning(fmt::format("{}: parameter '{}' is a {}", operation, name, TypeName(p.Type)), this);
            return nullptr;
        }
        // Points into _parameters and is valid only until the next rebuild, so use it at once and
        // do not store it.
        return &_parameters[i];
    }
    AnimLog.Warning(fmt::format("{}: parameter '{}' does not exist", operation, name), this);
    return nullptr;
}

// as_const selects the const overload and so avoids calling itself. Casting the const away is
// allowed because _parameters is mutable.
Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type,
                                              const char* operation) {
    return const_cast<ParameterValue*>(std::as_const(*this).Parameter(name, type, operation));
}

bool Animator::HasParameter(std::string_view name) const {
    return EnsureLayers() && _built->FindParameter(name) != nullptr;
}

// The trigger stays set across updates until a taken transition that tests it consumes it, or
// until ResetTrigger or a reset of the layers.
void Animator::SetTrigger(std::string_view name) {
    if (ParameterValue* v = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger")) {
        v->Bool = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (ParameterValue* v = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger")) {
        v->Bool = false;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* v = Parameter(name, AnimatorParameterType::Bool, "SetBool")) {
        v->Bool = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const ParameterValue* v = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return v && v->Bool;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* v = Parameter(name, AnimatorParameterType::Int, "SetInteger")) {
        v->Int = value;
        // Both numeric fields are written, so the value reads back through GetInteger or GetFloat
        // and conditions work whichever type the parameter declares.
        v->Float = static_cast<float>(value);
    }
}

int Animator::GetInteger(std::string_view name) const {
    const ParameterValue* v = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return v ? v->Int : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (ParameterValue* v = Parameter(name, AnimatorParameterType::Float, "SetFloat")) {
        v->Float = value;
        // The integer view drops the fraction: 2.7 reads back as 2 and -2.7 as -2.
        v->Int = static_cast<int>(value);
    }
}

float Animator::GetFloat(std::string_view name) const {
    const ParameterValue* v = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return v ? v->Float : 0.0f;
}

// ---- layers ---------------------------------------------------------------------------------------

int Animator::LayerCount() const {
    // Also builds the layers, so a caller that has checked an index against this count may use it
    // on _built and _layers right away.
    return EnsureLayers() ? static_cast<int>(_layers.size()) : 0;
}

std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    return _built->Layers[layer].Name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int i = 0; i < LayerCount(); ++i) {
        if (_built->Layers[i].Name == name) {
            return i;
        }
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return 0.0f;
    }
    return layer == 0 ? 1.0f : _layers[layer].Weight;
}

// A weight given to layer 0 is stored but has no effect: GetLayerWeight and the pose step both
// treat that layer as 1.
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) {
        AnimLog.Warning(fmt::format("SetLayerWeight: invalid layer {}", layer), this);
        return;
    }
    _layers[layer].Weight = Mathf::Clamp01(weight);
}

// Reads Controller directly, so it does not build or reset any runtime state.
std::vector<ClipPtr> Animator::AnimationClips() const {
    return Controller ? Controller->AnimationClips() : std::vector<ClipPtr>{};
}

} // namespace engine
