/*
 * Carries a component through enabling, routines and destruction, while Engine keeps the list of
 * running behaviours and calls OnEnable and OnDisable. The flags _awoken and _destroyed decide
 * which hooks may still run, and _behaviourIndex tells whether the component is in that list.
 * Teardown works without an engine, but starting a routine needs one.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

// Owner, lifecycle flags, list slot and routines keep their defaults, so a copy begins unattached
// and not yet awoken.
Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

Component::~Component() {
    // Freed only after its object let it go (stamped there) or together with its object.
    SceneObject::BumpStructureVersion();
    StopAllRoutines();
    // Clears the slot without OnDisable: a virtual call from here would no longer reach the
    // derived class.
    if (_behaviourIndex >= 0) {
        if (Engine* engine = Engine::CurrentOrNull()) {
            engine->DropBehaviour(this);
        }
    }
}

const std::string& Component::Name() const {
    static const std::string none;
    return _owner ? _owner->Name() : none;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    MarkOwnerStructureChanged();
    if (!_owner || !_owner->ActiveInHierarchy() || !_awoken || _destroyed) {
        return;
    }
    if (Engine* engine = Engine::CurrentOrNull()) {
        if (enabled) {
            engine->EnableBehaviour(this);
        } else {
            engine->DisableBehaviour(this);
        }
    }
}

void Component::MarkOwnerStructureChanged() {
    if (_owner) {
        _owner->MarkOwnStructureChanged();
    } else {
        SceneObject::BumpStructureVersion();
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _owner && _owner->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) { return StartRoutine(std::string{}, std::move(routine)); }

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
    if (!_owner || !_owner->ActiveInHierarchy() || _destroyed) {
        Log::Warning(fmt::format("routine '{}' not started: '{}' is inactive", name, Name()), this);
        return {};
    }
    return Engine::Current().StartRoutine(this, std::move(routine), std::move(name));
}

void Component::StopRoutine(const RoutineHandle& handle) { handle.Stop(); }

void Component::StopRoutine(std::string_view name) {
    // Iterates a copy, because destroying a routine's frame can run code that changes _routines.
    auto routines = _routines;
    for (auto& weak : routines) {
        if (auto state = weak.lock(); state && state->Name == name) {
            if (Engine* engine = Engine::CurrentOrNull()) {
                engine->StopRoutine(state.get());
            }
        }
    }
}

void Component::StopAllRoutines() {
    if (_routines.empty()) {
        return;
    }
    auto routines = std::move(_routines);
    _routines.clear();
    Engine* engine = Engine::CurrentOrNull();
    for (auto& weak : routines) {
        if (auto state = weak.lock(); state && engine) {
            engine->StopRoutine(state.get());
        }
    }
}

void Component::DestroyNow() {
    if (_destroyed) {
        return;
    }
    // Set first, so that a nested DestroyNow returns at once and OnDisable or OnDestroy cannot
    // start new routines.
    _destroyed = true;
    MarkOwnerStructureChanged();
    StopAllRoutines();
    if (Engine* engine = Engine::CurrentOrNull()) {
        engine->DisableBehaviour(this);
    }
    if (_awoken) {
        OnDestroy();
    }
    if (_owner) {
        _owner->DetachComponent(this); // frees this component
    }
}

} // namespace engine
