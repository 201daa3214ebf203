/*
 * Builds the console window object and connects it to DevConsole. CreateConsoleCanvas makes the
 * object, Awake takes a static claim, and Refresh then hands the core a log view, an instance
 * finder and a writer for network lines. OnDestroy takes the connections down again, but only for
 * the host holding the claim.
 */
#include "game/devconsole/UIInitSceneObject.h"

#include "game/devconsole/UIConsole.h"
#include "game/devconsole/UIConsoleDisplay.h"
#include "net/NetworkManager.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ViewTemplate.h"

namespace DC {

const TypeInfo& ComponentType() {
    static const TypeInfo type{"Component", nullptr, {}};
    return type;
}

std::vector<void*> UIInitSceneObject::EngineInstanceHelper::FindObjectsOfType(const TypeInfo& type) const {
    // A type without a FindActive hook gives an empty list, so the core finds no instances of it.
    return type.FindActive ? type.FindActive() : std::vector<void*>{};
}

void UIInitSceneObject::Awake() {
    if (isExist) {
        engine::Destroy(Owner());
        return;
    }
    isExist = true;
    _claimed = true;
    Refresh();
}

void UIInitSceneObject::OnDestroy() {
    if (!_claimed) {
        return;
    }
    DevConsole::Instance().Shutdown();
    NetworkManager::SetConsoleWriter({});
    isExist = false;
}

void UIInitSceneObject::Refresh() {
    if (!_claimed) {
        return;
    }
    // A view set beforehand is kept; the search runs only while display is null.
    if (!display) {
        display = Owner()->GetComponentInChildren<UIConsoleDisplay>(true);
    }
    DevConsole::Instance().Initialize(display, std::make_shared<EngineInstanceHelper>(), true);
    // The transport's request and response lines go to the console's output too.
    NetworkManager::SetConsoleWriter([](std::string_view line) {
        // The display is looked up for each line, not captured, so the writer holds no pointer to
        // a destroyed view. Without a display the line is dropped.
        if (IDisplay* output = DevConsole::Instance().GetDisplay()) {
            output->Write(line);
        }
    });
}

engine::SceneObject* UIInitSceneObject::CreateConsoleCanvas() {
    RegisterConsoleComponents();
    if (engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull()) {
        if (auto window = catalog->LoadBuiltIn<engine::ViewTemplate>(TemplateKey)) {
            return window->Instantiate();
        }
        engine::Log::Warning("[Console] the console window's template did not load: the console has no window");
    }
    // Without assets (headless tests of the core): the host and its log view alone.
    engine::SceneObject* canvas = engine::SceneObject::Create("ConsoleCanvas");
    auto* view = canvas->AddComponent<UIConsoleDisplay>();
    auto* host = canvas->AddComponent<UIInitSceneObject>();
    host->display = view;
    return canvas;
}

} // namespace DC
