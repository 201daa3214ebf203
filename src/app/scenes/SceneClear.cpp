#include "app/scenes/SceneClear.h"

#include "app/MainThreadDispatcher.h"
#include "app/UIManager.h"
#include "app/scenes/SceneFlowHooks.h"
#include "app/scenes/UISceneLoader.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <utility>

std::vector<std::string>& SceneClear::Names() {
    static std::vector<std::string> names = {
        "SceneClear",
        "SceneClear_Camera",
        "SceneClear_BG",
        "ConsoleCanvas",
        "#PoolContainer",
        "Platform.Auth (Singleton)",
        // Routines and queued work of other scenes run on the dispatcher.
        std::string(MainThreadDispatcher::TypeName) + " (Singleton)",
        // The client state lives for the life of the client; the restart only resets it.
        "ClientGlobalData (Singleton)",
    };
    return names;
}

const std::vector<std::string>& SceneClear::KeptNames() {
    return Names();
}

void SceneClear::AddKeptName(std::string name) {
    if (!IsKept(name)) {
        Names().push_back(std::move(name));
    }
}

bool SceneClear::IsKept(std::string_view name) {
    const std::vector<std::string>& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void SceneClear::Start() {
    SceneFlowHooks::ClearClientState();
    SceneFlowHooks::ShutdownConsole();
    if (UIManager* ui = UIManager::Instance()) {
        ui->Clear();
    }
    StartRoutine("ClearHierarchy", ClearHierarchy());
}

engine::Routine SceneClear::ClearHierarchy() {
    co_await engine::NextFrame();
    // The overlay's views (the curtain) go back to their pool instead of dying while it counts them in use.
    if (UIManager* ui = UIManager::Instance()) {
        ui->ClearOverlay();
    }
    // The old loader goes with the wipe; the intro scene's loader must not find it and destroy itself.
    UISceneLoader::ResetInstance();
    if (engine::SceneManager* scenes = engine::SceneManager::CurrentOrNull()) {
        for (engine::SceneObject* object : scenes->ActiveObjects()) {
            if (IsKept(object->Name())) {
                continue;
            }
            engine::Log::Info("ClearHierarchy : " + object->Name());
            engine::Object::Destroy(object);
        }
    }
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (engine::SceneManager* scenes = engine::SceneManager::CurrentOrNull()) {
        scenes->LoadScene("Intro", engine::LoadSceneMode::Single);
    } else {
        engine::Log::Error("SceneClear:: no scene list to load \"Intro\" from");
    }
}
