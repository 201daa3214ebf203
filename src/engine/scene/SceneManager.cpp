/*
 * Turns load requests into entries of a pending list and works them off from the engine's main
 * queue. Both load calls go through Queue, which stores the request and enqueues one task; each
 * task calls RunNext, which picks the best entry at that moment and hands it to Load. Load swaps
 * the scenes, runs the builder and settles the request's operation.
 */
#include "engine/scene/SceneManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace engine {
namespace {

inline const Logger SceneLog{"scene"};

// Parents come before their children, and an inactive node cuts off its whole subtree.
void CollectActive(SceneObject* node, std::vector<SceneObject*>& out) {
    if (!node->ActiveInHierarchy()) {
        return;
    }
    out.push_back(node);
    for (int i = 0; i < node->ChildCount(); ++i) {
        CollectActive(node->Child(i), out);
    }
}

} // namespace

SceneManager* SceneManager::_current = nullptr;

SceneManager::SceneManager() {
    // Managers nest: the earlier one is remembered here and becomes current again when this one is
    // destroyed while current.
    _previous = _current;
    _current = this;
}

SceneManager::~SceneManager() {
    if (_current == this) {
        _current = _previous;
    }
}

SceneManager& SceneManager::Current() {
    assert(_current && "no engine::SceneManager exists");
    return *_current;
}

SceneManager* SceneManager::CurrentOrNull() {
    return _current;
}

void SceneManager::RegisterScene(std::string name, Builder build) {
    _builders[std::move(name)] = std::move(build);
}

bool SceneManager::HasScene(std::string_view name) const {
    return _builders.find(name) != _builders.end();
}

// The name is checked at once so that the caller gets an answer; nobody else holds the operation
// started here.
bool SceneManager::LoadScene(std::string name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        SceneLog.Error(fmt::format("Scene '{}' is not registered", name));
        return false;
    }
    Queue({AsyncOperation<Scene*>::Start(), std::move(name), mode, 0, 0});
    return true;
}

// The name is not checked here but when the load runs, so a scene registered in between is still
// found.
AsyncOperation<Scene*> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode, int priority) {
    auto op = AsyncOperation<Scene*>::Start();
    Queue({op, std::move(name), mode, priority, 0});
    return op;
}

void SceneManager::Queue(Pending pending) {
    pending.Order = _nextOrder++;
    _pending.push_back(std::move(pending));
    // The task may outlive the manager. The weak pointer expires with _alive, and the task then
    // ends without touching `this`.
    std::weak_ptr<char> alive = _alive;
    Engine::Current().MainQueue().Enqueue([this, alive] {
        if (!alive.expired()) {
            RunNext();
        }
    });
}

void SceneManager::RunNext() {
    if (_pending.empty()) {
        return;
    }
    // A task is not tied to the request that enqueued it: after A with priority 0 and B with
    // priority 5, the first task loads B and the second A.
    auto best = std::min_element(_pending.begin(), _pending.end(), [](const Pending& a, const Pending& b) {
        return a.Priority != b.Priority ? a.Priority > b.Priority : a.Order < b.Order;
    });
    // The entry leaves the list before Load, because a builder may request further loads and so
    // change _pending.
    Pending pending = std::move(*best);
    _pending.erase(best);
    Load(pending);
}

void SceneManager::Load(const Pending& pending) {
    auto found = _builders.find(pending.Name);
    if (found == _builders.end()) {
        std::string error = fmt::format("Scene '{}' is not registered", pending.Name);
        SceneLog.Error(error);
        pending.Op.Fail(std::move(error));
        return;
    }
    // Registering the same name again from inside the builder would otherwise replace the function
    // while it runs.
    const Builder build = found->second; // the builder may register scenes
    Engine& engine = Engine::Current();
    Scene* previousActive = engine.ActiveScene();
    // Gathered before the new scene is created, so the new one cannot be in the list.
    std::vector<Scene*> unload;
    if (pending.Mode == LoadSceneMode::Single) {
        for (Scene* scene : engine.LoadedScenes()) {
            if (scene != engine.KeptScene()) {
                unload.push_back(scene);
            }
        }
    }
    // The new scene exists before the old ones go, so that there is always an active scene.
    Scene* scene = engine.CreateScene(pending.Name);
    engine.SetActiveScene(scene);
    for (Scene* old : unload) {
        engine.UnloadScene(old);
    }
    std::string error;
    try {
        build(*scene);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
    // The builder may have unloaded that scene, so the pointer is only compared with the loaded
    // ones, never followed.
    auto isLoaded = [&engine](Scene* s) {
        auto loaded = engine.LoadedScenes();
        return std::find(loaded.begin(), loaded.end(), s) != loaded.end();
    };
    if (!error.empty()) {
        if (pending.Mode == LoadSceneMode::Additive && isLoaded(previousActive)) {
            engine.SetActiveScene(previousActive);
        }
        // The former scene is active again by now in an additive load. After a failed single load
        // the old scenes are already gone and do not come back.
        engine.UnloadScene(scene);
        std::string message = fmt::format("Scene '{}' failed to load: {}", pending.Name, error);
        SceneLog.Error(message);
        pending.Op.Fail(std::move(message));
        return;
    }
    if (pending.Mode == LoadSceneMode::Additive && isLoaded(previousActive)) {
        engine.SetActiveScene(previousActive);
    }
    // Settled last, so that whoever reacts to the result finds the final active scene.
    pending.Op.Succeed(scene);
}

Scene* SceneManager::ActiveScene() const {
    return Engine::Current().ActiveScene();
}

std::vector<SceneObject*> SceneManager::ActiveObjects() const {
    std::vector<SceneObject*> found;
    for (Scene* scene : Engine::Current().LoadedScenes()) {
        for (int i = 0; i < scene->RootCount(); ++i) {
            CollectActive(scene->Root(i), found);
        }
    }
    return found;
}

} // namespace engine
