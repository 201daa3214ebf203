#pragma once
// Scenes by name. Code registers a builder per scene name ("Intro", "Lobby", "BattleNormal", "Clear");
// loading a scene makes a new scene, makes it the active one while its builder runs (objects created
// without a parent land in it) and then:
//   single    - every other loaded scene is unloaded first (its objects destroyed at once); objects
//               kept across loads stay; the new scene stays active;
//   additive  - the loaded scenes stay, and so does the active scene.
// A load never happens inside the call that asks for it: requested loads run at the start of the next
// frame (main-thread queue), the highest priority first, equal priorities in request order.
//
// One scene manager is current at a time (the one constructed last and not yet destroyed). Construct it
// after the engine and destroy it before.

#include "engine/assets/AsyncOperation.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    // Fills the new scene: creates its objects (as roots of the active scene, which it is meanwhile).
    using Builder = std::function<void(Scene& scene)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& Current();
    static SceneManager* CurrentOrNull();

    // Registers (or replaces) the scene `name`.
    void RegisterScene(std::string name, Builder build);
    bool HasScene(std::string_view name) const;

    // Loads `name` at the start of the next frame. An unknown name is logged and answered with false.
    bool LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads `name` as an operation whose result is the new scene. PercentComplete is 0 until the load
    // runs. An unknown name, or a builder that throws, fails the operation (logged); a builder that fails
    // leaves no part of its scene loaded.
    AsyncOperation<Scene*> LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single,
                                          int priority = 0);
    // Loads waiting for the next frame.
    int PendingCount() const { return static_cast<int>(_pending.size()); }

    Scene* ActiveScene() const;
    // Every object active in the hierarchy in the loaded scenes (kept objects included), depth first.
    std::vector<SceneObject*> ActiveObjects() const;

private:
    struct Pending {
        AsyncOperation<Scene*> Op;
        std::string Name;
        LoadSceneMode Mode = LoadSceneMode::Single;
        int Priority = 0;
        long Order = 0;
    };

    void Queue(Pending pending);
    void RunNext();
    void Load(const Pending& pending);

    static SceneManager* _current;
    SceneManager* _previous = nullptr;
    std::map<std::string, Builder, std::less<>> _builders;
    std::vector<Pending> _pending;
    long _nextOrder = 0;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

} // namespace engine
