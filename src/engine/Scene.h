#pragma once
// A scene: a named set of root objects. The engine always has the kept scene, which holds the
// objects kept across single loads.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    int RootCount() const { return static_cast<int>(_roots.size()); }
    SceneObject* Root(int index) const { return _roots[index].get(); }
    std::vector<SceneObject*> RootObjects() const;

private:
    friend class SceneObject;
    friend class Engine;

    std::string _name;
    bool _loaded = true;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

} // namespace engine
