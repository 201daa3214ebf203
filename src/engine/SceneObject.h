#pragma once
// Scene objects: a named node with an active flag, ordered children and owned components.

#include "engine/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class CloneMap;
class Scene;
class Engine;

class SceneObject final : public Object {
public:
    // A new, active, empty object: under `parent`, or a root of the active scene.
    static SceneObject* Create(std::string name = "New Object", SceneObject* parent = nullptr);
    // Deep copy of `original` and its subtree with their components, under `parent` (or a root of the
    // active scene). The copy keeps the original's active flags; its components wake when it is active.
    static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // The first active object of the loaded scenes with this name ("a/b/c" names a path from a root).
    static SceneObject* FindByName(std::string_view name);

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    SceneObject* Parent() const { return _parent; }
    // Moves this object under `parent` as its last child; null makes it a root of its scene.
    void SetParent(SceneObject* parent);
    SceneObject* Root();
    bool IsChildOf(const SceneObject* ancestor) const; // true for the object itself
    Scene* GetScene() const;

    int ChildCount() const { return static_cast<int>(_children.size()); }
    // Room for this many children and components, so that adding them does not grow the lists one by one.
    void Reserve(int children, int components);
    SceneObject* Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // The descendant at "a/b/c" (inactive ones included); null when any step is missing.
    SceneObject* Find(std::string_view path) const;
    // Path from the root ("Root/a/b"), for messages.
    std::string Path() const;

    // Kept across single scene loads (moves this object's root to the kept scene).
    void KeepAcrossLoads();
    bool KeptAcrossLoads() const;

    // ---- components ------------------------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // The first component that is a T (subclasses count).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetOrAddComponent();
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth-first over this object and its descendants; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object and its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    int ComponentCount() const { return static_cast<int>(_components.size()); }
    Component* ComponentAt(int index) const { return _components[index].get(); }

    // Calls `hook` on every component of the subtree, inactive objects and disabled components included.
    template <class F>
    void ForEachComponentInSubtree(F&& hook) const;
    // Calls `hook` on every component of the subtree's active objects, disabled components included; an
    // inactive object's subtree is skipped whole (pooled copies are most of a scene's inactive objects).
    template <class F>
    void ForEachComponentOfActiveObjects(F&& hook) const;
    void SendAcquireFromPool() const;
    void SendReleaseToPool() const;

    // Bumped by every change of what the loaded trees hold or how they are ordered: objects made,
    // moved, reordered, (de)activated or destroyed, components added, enabled, disabled or destroyed,
    // and the flags of UI components that decide which graphics take rays. Caches of lists derived
    // from the hierarchy compare against it; geometry has its own counter (Transform::GeometryVersion).
    static std::uint64_t StructureVersion() { return _structureVersion; }
    // A change whose place in the hierarchy is not known: caches rebuild their lists whole.
    static void MarkStructureChanged() { _unplacedVersion = ++_structureVersion; }
    // The version of the last change whose place is not known.
    static std::uint64_t UnplacedChangeVersion() { return _unplacedVersion; }
    // A change of this object's own flags, components, children or place: bumps the version and stamps
    // this object and its ancestors with it, so a cache revisits only the stamped paths.
    void MarkOwnStructureChanged();
    // The version of the last change of this object or of anything below it.
    std::uint64_t SubtreeStructureVersion() const { return _subtreeVersion; }

protected:
    void DestroyNow() override;

private:
    friend class Component;
    friend class Engine;
    friend class Scene;

    explicit SceneObject(std::string name);
    Component* AttachComponent(std::unique_ptr<Component> component);
    void DetachComponent(Component* component);
    std::unique_ptr<SceneObject> DetachFromContainer();
    void AttachTo(std::unique_ptr<SceneObject> self, SceneObject* parent, Scene* scene);
    void UpdateActivation();
    static std::unique_ptr<SceneObject> CloneTree(const SceneObject& original, CloneMap& map);

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr; // set on roots only
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;

    std::uint64_t _subtreeVersion = 0;

    // Bumps the version for a change already stamped where it happened (or outside the loaded trees).
    static void BumpStructureVersion() { ++_structureVersion; }

    static std::uint64_t _structureVersion;
    static std::uint64_t _unplacedVersion;
};

} // namespace engine

#include "engine/Component.h"

namespace engine {

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    if constexpr (std::is_copy_constructible_v<T>) {
        component->_cloner = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    }
    AttachComponent(std::move(component));
    return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : _components) {
        if (c->_destroyed) {
            continue;
        }
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetOrAddComponent() {
    if (T* existing = GetComponent<T>()) {
        return existing;
    }
    return AddComponent<T>();
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) {
            result.push_back(t);
        }
    }
    return result;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : _children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    const auto keep = [&](Component& c) {
        if (auto* t = dynamic_cast<T*>(&c)) {
            result.push_back(t);
        }
    };
    if (includeInactive) {
        ForEachComponentInSubtree(keep);
    } else {
        ForEachComponentOfActiveObjects(keep);
    }
    return result;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* node = this; node; node = node->_parent) {
        if (!includeInactive && !node->_activeInHierarchy) {
            continue;
        }
        if (T* found = node->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class F>
void SceneObject::ForEachComponentInSubtree(F&& hook) const {
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < _components.size(); ++i) {
        if (!_components[i]->_destroyed) {
            hook(*_components[i]);
        }
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        _children[i]->ForEachComponentInSubtree(hook);
    }
}

template <class F>
void SceneObject::ForEachComponentOfActiveObjects(F&& hook) const {
    if (!_activeInHierarchy) {
        return; // and so is everything below
    }
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < _components.size(); ++i) {
        if (!_components[i]->_destroyed) {
            hook(*_components[i]);
        }
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        _children[i]->ForEachComponentOfActiveObjects(hook);
    }
}

} // namespace engine
