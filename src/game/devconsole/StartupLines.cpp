#include "game/devconsole/StartupLines.h"

#include "game/devconsole/DebugOverlays.h"
#include "game/devconsole/DevConsole.h"
#include "game/devconsole/UIConsole.h"
#include "game/devconsole/UIInitSceneObject.h"

#include "engine/SceneObject.h"

namespace DC {

void StartupLines::Step(bool settled) {
    if (_done || !settled) {
        return;
    }
    DevConsole& console = DevConsole::Instance();
    if (!console.GetDisplay()) {
        return;
    }
    // Open the window first: the log view's own commands (the cheats) run only while it is shown.
    if (engine::SceneObject* canvas = engine::SceneObject::FindByName(UIInitSceneObject::TemplateKey)) {
        auto* panel = canvas->GetComponentInChildren<UIConsole>(true);
        auto* toggle = canvas->GetComponentInChildren<UIDebugObject>(true);
        if (panel && toggle && !panel->Owner()->ActiveInHierarchy()) {
            toggle->Toggle();
        }
    }
    for (const std::string& line : _lines) {
        console.ProcessCommand(line);
    }
    _done = true;
}

} // namespace DC
