/*
 * Keeps the tree of scene objects: ownership, activation, lookup, cloning and destruction. An
 * object is owned by exactly one list, its parent's children or its scene's roots, and moves
 * between them through DetachFromContainer and AttachTo. AttachTo ends in UpdateActivation, which
 * settles the active flags of a subtree and then wakes, enables or disables its components.
 * Changes to the tree also stamp a growing version number on the changed object and its ancestors.
 * Hooks run in the middle of these operations and may change the tree themselves, so state is read
 * again after them.
 */
#include "engine/SceneObject.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace engine {

std::uint64_t SceneObject::_structureVersion = 0;
std::uint64_t SceneObject::_unplacedVersion = 0;

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() {
    // A destroyed object left its parent's list first (stamped there), and its subtree goes with it; only a
    // root freed with its scene leaves a tree without saying where.
    if (_scene) {
        MarkStructureChanged();
    } else {
        BumpStructureVersion();
    }
    // Children first, then components: a component's destructor may still look at its object.
    _children.clear();
    _components.clear();
}

// With no parent the object becomes a root of the active scene. The raw pointer is taken first
// because AttachTo moves the ownership into the container.
SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    Engine& engine = Engine::Current();
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    SceneObject* raw = object.get();
    raw->AttachTo(std::move(object), parent, parent ? nullptr : engine.ActiveScene());
    return raw;
}

// Copies the subtree depth first, without attaching it or running any Awake. The map records each
// original with its copy, objects and components alike, for the remapping that Instantiate does
// afterwards.
std::unique_ptr<SceneObject> SceneObject::CloneTree(const SceneObject& original, CloneMap& map) {
    std::unique_ptr<SceneObject> copy(new SceneObject(original._name));
    copy->_activeSelf = original._activeSelf;
    map.Add(&original, copy.get());
    for (const auto& component : original._components) {
        if (component->_destroyed) {
            continue;
        }
        // A component without a cloner is logged and left out; the rest of the object is still
        // copied.
        if (!component->_cloner) {
            Log::Error(fmt::format("Instantiate: a component of '{}' cannot be copied", original.Path()), &original);
            continue;
        }
        std::unique_ptr<Component> c = component->_cloner(*component);
        // Passed on so that the copy can itself be instantiated later.
        c->_cloner = component->_cloner;
        c->_owner = copy.get();
        map.Add(component.get(), c.get());
        copy->_components.push_back(std::move(c));
    }
    for (const auto& child : original._children) {
        std::unique_ptr<SceneObject> childCopy = CloneTree(*child, map);
        childCopy->_parent = copy.get();
        copy->_children.push_back(std::move(childCopy));
    }
    return copy;
}

SceneObject* SceneObject::Instantiate(const SceneObject& original, SceneObject* parent) {
    Engine& engine = Engine::Current();
    CloneMap map;
    std::unique_ptr<SceneObject> copy = CloneTree(original, map);
    SceneObject* raw = copy.get();
    // Remapping needs the finished map, since a component may refer to an object copied after it.
    // It also has to come before AttachTo, which may run Awake on the copies.
    raw->ForEachComponentInSubtree([&](Component& c) { c.RemapReferences(map); });
    raw->AttachTo(std::move(copy), parent, parent ? nullptr : engine.ActiveScene());
    return raw;
}

namespace {
// Searches depth first, parent before children and siblings in order. An inactive node ends its
// branch, because nothing below it can be active.
SceneObject* FindActiveByName(SceneObject* node, std::string_view name) {
    if (!node->ActiveInHierarchy()) {
        return nullptr;
    }
    if (node->Name() == name) {
        return node;
    }
    for (int i = 0; i < node->ChildCount(); ++i) {
        if (SceneObject* found = FindActiveByName(node->Child(i), name)) {
            return found;
        }
    }
    return nullptr;
}
} // namespace

// A name without a slash matches an active object at any depth; one with a slash is a path from a
// root. For "Menu/Panel/Title" the root must be called "Menu", and "Panel/Title" is looked up
// below it. The first match in scene and root order wins.
SceneObject* SceneObject::FindByName(std::string_view name) {
    Engine& engine = Engine::Current();
    const size_t slash = name.find('/');
    for (Scene* scene : engine.LoadedScenes()) {
        for (int i = 0; i < scene->RootCount(); ++i) {
            SceneObject* root = scene->Root(i);
            if (slash == std::string_view::npos) {
                if (SceneObject* found = FindActiveByName(root, name)) {
                    return found;
                }
            } else if (root->Name() == name.substr(0, slash) && root->ActiveInHierarchy()) {
                // Find ignores the active state, so the result is tested separately.
                SceneObject* found = root->Find(name.substr(slash + 1));
                if (found && found->ActiveInHierarchy()) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    MarkOwnStructureChanged();
    UpdateActivation();
}

// Brings the active flags below this object in line with its own setting, its parent and its
// destruction state, then informs the components. When the flag already fits, nothing runs: moving
// an active object between two active parents triggers no hooks.
void SceneObject::UpdateActivation() {
    // A root counts as active only in a loaded scene. An object with neither parent nor scene is
    // inactive, which keeps a clone dormant until it is attached.
    const bool parentActive = _parent ? _parent->_activeInHierarchy : (_scene != nullptr && _scene->_loaded);
    const bool desired = _activeSelf && parentActive && !_destroying;
    if (desired == _activeInHierarchy) {
        return;
    }
    // The changed nodes go on one stack that nested changes (a hook activating other objects) share, each using
    // the part above where it started; so once its capacity has grown, a change allocates nothing. Never freed,
    // so objects destroyed during exit can still change.
    static std::vector<Ref<SceneObject>>& changedStack = *new std::vector<Ref<SceneObject>>();
    // Cuts the stack back to its starting height on every exit, exceptions included. If the outer
    // change holds entries 0 to 3, a nested one starts at 4 and removes only from 4 upwards.
    struct Unwind {
        size_t First;
        ~Unwind() { changedStack.erase(changedStack.begin() + static_cast<std::ptrdiff_t>(First), changedStack.end()); }
    } unwind{changedStack.size()};
    // Settle the flags of the whole subtree first, so hooks see a consistent hierarchy.
    auto collect = [&](auto&& self, SceneObject* node, bool active) -> void {
        // A node whose flag does not change ends the descent. A child switched off by its own
        // setting therefore stays untouched when its parent is activated, along with its subtree.
        const bool nodeActive = active && node->_activeSelf && !node->_destroying;
        if (nodeActive == node->_activeInHierarchy) {
            return;
        }
        node->_activeInHierarchy = nodeActive;
        changedStack.emplace_back(node);
        for (auto& child : node->_children) {
            self(self, child.get(), nodeActive);
        }
    };
    collect(collect, this, parentActive);
    MarkOwnStructureChanged();

    Engine* engine = Engine::CurrentOrNull();
    // By index: a nested change may grow the stack and move its entries.
    const size_t last = changedStack.size();
    // The end is fixed before the first hook runs, and nested changes remove their own entries, so
    // this loop visits just the nodes collected above.
    for (size_t n = unwind.First; n < last; ++n) {
        // A hook may have destroyed the node since it was collected; the reference then yields
        // null.
        SceneObject* node = changedStack[n].Get();
        if (!node) {
            continue;
        }
        // The size is read anew on each pass because a hook may add or remove components.
        for (size_t i = 0; i < node->_components.size(); ++i) {
            Component* c = node->_components[i].get();
            if (c->_destroyed) {
                continue;
            }
            if (desired) {
                if (!node->_activeInHierarchy) {
                    break; // deactivated again by an earlier hook
                }
                // The flag is set before the call, so a nested activation from within Awake cannot
                // run it a second time. Later activations skip Awake and only enable.
                if (!c->_awoken) {
                    c->_awoken = true;
                    c->Awake();
                }
                // Awake may have deactivated the object or disabled or destroyed the component, so
                // these conditions are tested after it.
                if (node->_activeInHierarchy && c->_enabled && !c->_destroyed && engine) {
                    engine->EnableBehaviour(c);
                }
            } else {
                c->StopAllRoutines();
                if (engine) {
                    engine->DisableBehaviour(c);
                }
            }
        }
    }
}

// Moves the object with its subtree to the end of the new parent's children. Null makes it a root
// of the scene it is already in. Passing the current parent only moves it to the last place.
void SceneObject::SetParent(SceneObject* parent) {
    if (parent == _parent && (parent || _scene)) {
        SetAsLastSibling();
        return;
    }
    // IsChildOf also accepts the object itself, so this refuses self-parenting too. Either case
    // would close a loop that the walks up through _parent never leave.
    if (parent && parent->IsChildOf(this)) {
        Log::Error(fmt::format("SetParent: '{}' cannot be put under its own descendant '{}'", Path(), parent->Path()),
                   this);
        return;
    }
    // Read before detaching, which clears both the parent and the scene pointer.
    Scene* scene = GetScene();
    std::unique_ptr<SceneObject> self = DetachFromContainer();
    if (!self) {
        return;
    }
    if (!parent && !scene) {
        scene = Engine::Current().ActiveScene();
    }
    AttachTo(std::move(self), parent, parent ? nullptr : scene);
    Transform::MarkGeometryChanged(); // world positions and parent rectangles depend on the parent
}

// Takes the object out of its list and hands the ownership to the caller; dropping the result
// destroys the object. Returns null when no list holds it. The active flags stay as they are until
// AttachTo settles them, so a move does not disable and enable again on the way.
std::unique_ptr<SceneObject> SceneObject::DetachFromContainer() {
    std::vector<std::unique_ptr<SceneObject>>* container = nullptr;
    if (_parent) {
        container = &_parent->_children;
    } else if (_scene) {
        container = &_scene->_roots;
    } else {
        return nullptr;
    }
    auto it = std::find_if(container->begin(), container->end(), [this](auto& p) { return p.get() == this; });
    assert(it != container->end());
    MarkOwnStructureChanged(); // while the parent is still above it
    std::unique_ptr<SceneObject> self = std::move(*it);
    container->erase(it);
    _parent = nullptr;
    _scene = nullptr;
    return self;
}

// Takes ownership of this very object and appends it to the parent's children, or to the scene's
// roots when there is no parent. One of _parent and _scene is set and the other null, and
// descendants find their scene through their root.
void SceneObject::AttachTo(std::unique_ptr<SceneObject> self, SceneObject* parent, Scene* scene) {
    assert(self.get() == this);
    if (parent) {
        _parent = parent;
        _scene = nullptr;
        parent->_children.push_back(std::move(self));
    } else {
        assert(scene && "a root needs a scene");
        _parent = nullptr;
        _scene = scene;
        scene->_roots.push_back(std::move(self));
    }
    MarkOwnStructureChanged();
    UpdateActivation();
}

// Gives this object and its ancestors one new version, so a changed stamp on a node tells that
// something in its subtree changed. If the counter stands at 41, a change in a grandchild stamps
// 42 on it, its parent and the root, while its siblings keep their older numbers.
void SceneObject::MarkOwnStructureChanged() {
    const std::uint64_t version = ++_structureVersion;
    for (SceneObject* node = this; node; node = node->_parent) {
        node->_subtreeVersion = version;
    }
}

SceneObject* SceneObject::Root() {
    SceneObject* node = this;
    while (node->_parent) {
        node = node->_parent;
    }
    return node;
}

// An object counts as a child of itself. A null ancestor gives false.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* node = this; node; node = node->_parent) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

Scene* SceneObject::GetScene() const {
    const SceneObject* node = this;
    while (node->_parent) {
        node = node->_parent;
    }
    return node->_scene;
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return _children[index].get();
}

// Makes room ahead of a known number of additions; negative counts are taken as 0.
void SceneObject::Reserve(int children, int components) {
    _children.reserve(static_cast<size_t>(std::max(children, 0)));
    _components.reserve(static_cast<size_t>(std::max(components, 0)));
}

int SceneObject::SiblingIndex() const {
    const std::vector<std::unique_ptr<SceneObject>>* container =
        _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    if (!container) {
        return 0;
    }
    for (size_t i = 0; i < container->size(); ++i) {
        if ((*container)[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// The index is the final position, clamped to the list. Moving A to 2 in A, B, C, D first leaves
// B, C, D, and inserting at 2 gives B, C, A, D. Erasing first keeps the insertion point within the
// list even for the last place.
void SceneObject::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<SceneObject>>* container =
        _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    if (!container || container->empty()) {
        return;
    }
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(container->size()) - 1);
    if (from == to) {
        return;
    }
    std::unique_ptr<SceneObject> self = std::move((*container)[from]);
    container->erase(container->begin() + from);
    container->insert(container->begin() + to, std::move(self));
    MarkOwnStructureChanged();
}

// The large index is clamped to the end: with four siblings it becomes 3.
void SceneObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void SceneObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows child names separated by slashes, inactive children included. Empty segments are
// skipped, so "A//B" equals "A/B" and an empty path gives the object itself. Among siblings of the
// same name the first is taken, with no return to the others if the rest of the path fails there.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) {
            continue;
        }
        const SceneObject* next = nullptr;
        for (const auto& child : node->_children) {
            if (child->_name == segment) {
                next = child.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        node = next;
    }
    return const_cast<SceneObject*>(node);
}

std::string SceneObject::Path() const {
    std::string path = _name;
    for (const SceneObject* node = _parent; node; node = node->_parent) {
        path = node->_name + "/" + path;
    }
    return path;
}

// Works on the root, so the whole tree containing this object moves to the kept scene. Nothing
// happens if it is there already or belongs to no scene.
void SceneObject::KeepAcrossLoads() {
    Engine& engine = Engine::Current();
    SceneObject* root = Root();
    if (root->_scene == engine.KeptScene() || !root->_scene) {
        return;
    }
    std::unique_ptr<SceneObject> self = root->DetachFromContainer();
    root->AttachTo(std::move(self), nullptr, engine.KeptScene());
}

bool SceneObject::KeptAcrossLoads() const {
    Engine* engine = Engine::CurrentOrNull();
    return engine && GetScene() == engine->KeptScene();
}

// On an active object, Awake and the enabling happen before this returns. On an inactive one both
// wait for UpdateActivation, when the object first becomes active.
Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_owner = this;
    _components.push_back(std::move(component));
    MarkOwnStructureChanged();
    if (_activeInHierarchy) {
        raw->_awoken = true;
        raw->Awake();
        if (_activeInHierarchy && raw->_enabled && !raw->_destroyed) {
            if (Engine* engine = Engine::CurrentOrNull()) {
                engine->EnableBehaviour(raw);
            }
        }
    }
    return raw;
}

// Erasing the entry destroys the component; a pointer that is not in the list is ignored.
void SceneObject::DetachComponent(Component* component) {
    auto it = std::find_if(_components.begin(), _components.end(), [&](auto& p) { return p.get() == component; });
    if (it != _components.end()) {
        _components.erase(it);
        MarkOwnStructureChanged();
    }
}

void SceneObject::SendAcquireFromPool() const {
    ForEachComponentInSubtree([](Component& c) { c.AcquireFromPool(); });
}

void SceneObject::SendReleaseToPool() const {
    ForEachComponentInSubtree([](Component& c) { c.ReleaseToPool(); });
}

// Tears the subtree down in order: disable, then OnDestroy for the components, then detach and
// free. The flag set first makes a repeated call from one of the hooks return at once, and makes
// UpdateActivation treat the object as inactive.
void SceneObject::DestroyNow() {
    if (_destroying) {
        return;
    }
    _destroying = true;
    MarkOwnStructureChanged();
    UpdateActivation(); // OnDisable across the subtree while it is still intact
    // Collected as references up front, because OnDestroy may change the tree or free components
    // still waiting in the list.
    std::vector<Ref<Component>> components;
    ForEachComponentInSubtree([&](Component& c) { components.emplace_back(&c); });
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c || c->_destroyed) {
            continue;
        }
        c->_destroyed = true;
        c->StopAllRoutines();
        if (Engine* engine = Engine::CurrentOrNull()) {
            engine->DisableBehaviour(c);
        }
        // A component on an object that was never active got no Awake, and so gets no OnDestroy.
        if (c->_awoken) {
            c->OnDestroy();
        }
    }
    auto markChildren = [](auto&& self, SceneObject* node) -> void {
        node->_destroying = true;
        for (auto& child : node->_children) {
            self(self, child.get());
        }
    };
    // Marks the descendants as well, so a DestroyNow on one of them while the tree is being freed
    // does nothing.
    markChildren(markChildren, this);
    std::unique_ptr<SceneObject> self = DetachFromContainer();
    // `self` (and with it this object) is freed here; a detached object owns itself no further.
}

// The roots are moved out before they are freed, so code reached from their destructors finds an
// empty root list rather than one half torn down.
Scene::~Scene() {
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.swap(_roots);
    roots.clear();
}

// Returns a snapshot: adding or removing roots while going through it does not disturb the
// iteration, but the pointers do not keep the objects alive.
std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> result;
    result.reserve(_roots.size());
    for (auto& root : _roots) {
        result.push_back(root.get());
    }
    return result;
}

} // namespace engine
