#pragma once
// Components: behaviour and data attached to a scene object, with the lifecycle
//   Awake (when the object is first active) -> OnEnable -> Start (once, before the first Update)
//   -> FixedUpdate / Update / LateUpdate each frame while enabled and active -> OnDisable -> OnDestroy.

#include "engine/Object.h"
#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;
class Engine;

// Maps originals to their copies during SceneObject::Instantiate.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { _map[original] = copy; }
    // The copy of `original` when it was part of the copied subtree, else `original` itself.
    template <class T>
    T* Remap(T* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject* Owner() const { return _owner; }
    const std::string& Name() const override;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string name, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // Hooks sent to every component of a subtree, inactive ones included.
    virtual void AcquireFromPool() {}
    virtual void ReleaseToPool() {}

    // Fix pointers to objects of a copied subtree so that they name the copies.
    virtual void RemapReferences(const CloneMap&) {}

    // Application hooks, sent to enabled components of active objects.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void DestroyNow() override;
    // For a flag that decides which graphics take rays: a structure change of its object.
    void MarkOwnerStructureChanged();

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroyed = false;
    int _behaviourIndex = -1; // slot in the engine's list of enabled, active components
    std::vector<std::weak_ptr<RoutineState>> _routines;
    std::unique_ptr<Component> (*_cloner)(const Component&) = nullptr;
};

} // namespace engine

#include "engine/SceneObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return _owner ? _owner->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _owner ? _owner->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _owner ? _owner->GetComponentInParent<T>(includeInactive) : nullptr;
}

} // namespace engine
