#pragma once
// The console's host on the kept object "ConsoleCanvas": the first host of a client run claims the console and
// binds its log view to the core as the display; a later copy removes itself. Only the claiming host shuts the
// console down when destroyed, so a duplicate cannot leave the console deaf. Main thread only.

#include "game/devconsole/DevConsole.h"

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace DC {

class UIConsoleDisplay;

// The class every scene component derives from, as the console sees it.
const TypeInfo& ComponentType();

class UIInitSceneObject : public engine::Component {
public:
    // Finds the active scene components of a class for the core's instance commands.
    class EngineInstanceHelper : public IInstanceHelper {
    public:
        const TypeInfo* GetInstanceType() const override { return &ComponentType(); }
        std::vector<void*> FindObjectsOfType(const TypeInfo& type) const override;
    };

    UIConsoleDisplay* display = nullptr;

    // Binds this host's log view to the console (echo on).
    void Refresh();
    bool IsClaiming() const { return _claimed; }
    static bool IsExist() { return isExist; }

    static constexpr std::string_view TemplateKey = "ConsoleCanvas";

    // The kept object "ConsoleCanvas": the window's template when the asset catalog has one, else the host and a
    // bare log view.
    static engine::SceneObject* CreateConsoleCanvas();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline bool isExist = false;
    bool _claimed = false;
};

} // namespace DC
