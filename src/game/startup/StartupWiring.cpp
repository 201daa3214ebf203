/*
 * Binds the client's views, data sources and scene hooks, and registers the three scenes with
 * functions that build their objects in code. InstallStartup does the binding;
 * RegisterStartupScenes only stores the builders, which run when a scene loads. The handler
 * registrations sit in one list for the whole process: features add to it, and BuildHandlerTable
 * turns whatever it holds at that moment into the dispatch table, so a registration added later
 * counts only from the next build. In developer builds the intro scene adds the cheat handlers
 * itself.
 */
#include "game/startup/StartupWiring.h"

#include "app/BuildSetting.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "app/loading/ViewTemplateManager.h"
#include "app/scenes/SceneClear.h"
#include "app/scenes/UISceneLoader.h"
#include "app/views/MessageBoxViews.h"
#include "data/AppFrameSourceBinding.h"
#include "data/ItemDisplaySourceBinding.h"
#include "data/StringSourceBinding.h"
#include "game/SceneFlowBinding.h"
#include "game/cards/CommonSkillCardSymbol.h"
#if QORVEL_DEV_TOOLS
#include "game/devconsole/CheatMessages.h"
#include "game/devconsole/DevConsole.h"
#include "game/devconsole/UIConsole.h"
#include "game/devconsole/UIInitSceneObject.h"
#endif
#include "game/startup/ClientFields.h"
#include "game/startup/IntroPopups.h"
#include "game/startup/SceneIntro.h"
#include "game/startup/StartupViews.h"
#include "game/startup/platform/AccountHandlers.h"
#include "net/MqttClient.h"
#include "net/NetworkManagerChecks.h"
#include "ui/EffectComponents.h"
#include "ui/PemruTween.h"
#include "ui/SoundHookReaders.h"
#include "ui/UiWidgetReaders.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <utility>

namespace Startup {
namespace {

// Made on the first call, so it can be used during static initialisation too; it starts with the
// start-up handlers alone.
std::vector<ReceivePacketHandler::Registration>& Registrations() {
    static std::vector<ReceivePacketHandler::Registration> registrations = {
        &ReceivePacketHandler::RegisterStartupHandlers};
    return registrations;
}

void BuildIntroScene(const IntroBuild& build) {
    UIRoot::FindOrCreate();
    // A restart builds this scene again while kept objects survive, so the loader and the console
    // canvas are made only when none is there.
    if (!UISceneLoader::Instance()) {
        engine::SceneObject::Create("UISceneLoader")->AddComponent<UISceneLoader>();
    }
    // The push channel of the build's environment; it connects after the sign-in.
    if (MqttClient* push = MqttClient::Instance()) {
        push->Configure(MqttClient::BrokerFor());
    }
#if QORVEL_DEV_TOOLS
    AddHandlerRegistration(&ReceivePacketHandler::RegisterCheatHandlers);
    if (!engine::SceneObject::FindByName("ConsoleCanvas")) {
        DC::UIInitSceneObject::CreateConsoleCanvas();
    }
#endif
    engine::SceneObject* controller = engine::SceneObject::Create("SceneIntro");
    auto* intro = controller->AddComponent<ViewTemplateManager>();
    intro->templateNames = SceneIntro::IntroTemplateKeys();
    auto* lobby = controller->AddComponent<ViewTemplateManager>();
    lobby->templateNames = SceneIntro::LobbyTemplateKeys();
    // Created last: its Awake marks the intro as run and finds the UI root made above.
    auto* scene = controller->AddComponent<SceneIntro>();
    // Set once AddComponent has returned: code running inside that call, such as Awake, still sees
    // this build's own version and null template managers.
    scene->buildVersion = build.Version;
    scene->buildNumber = build.Number;
    scene->IntroTemplateManager = intro;
    scene->LobbyTemplateManager = lobby;
}

void BuildClearScene() {
    engine::SceneObject::Create("SceneClear")->AddComponent<SceneClear>();
    engine::SceneObject::Create("SceneClear_Camera");
    engine::SceneObject::Create("SceneClear_BG");
}

} // namespace

void InstallStartup() {
    RegisterUIFrameViews();
    RegisterMessageBoxViews();
    BindSceneFlow();
    RegisterUiWidgetReaders();
    Pemru::Tween::RegisterTemplateReaders();
    RegisterEffectComponentReaders();
    RegisterSoundHookReaders();
    RegisterStartupViews();
#if QORVEL_DEV_TOOLS
    DC::RegisterConsoleComponents();
#endif
    RegisterCardViews();
    BindStringSource();
    BindAppFrameSources();
    BindItemDisplaySource();
    NetworkManagerChecks::SetMaintenancePopupOpener(&OpenMaintenancePopup);
    InstallClientFieldProvider();
}

void RegisterStartupScenes(engine::SceneManager& scenes, IntroBuild build) {
    scenes.RegisterScene(BootScene, [](engine::Scene&) { engine::SceneObject::Create("boot")->AddComponent<boot>(); });
    // The lambda holds its own copy of build, so each load of "Intro", a restart included, gets
    // the same version and number.
    scenes.RegisterScene("Intro", [build](engine::Scene&) { BuildIntroScene(build); });
    scenes.RegisterScene("Clear", [](engine::Scene&) { BuildClearScene(); });
}

void BuildHandlerTable() {
    // The span points into the list itself, so no registration may be added while
    // Register_RecvHandlers runs: push_back could move the storage.
    const auto& registrations = Registrations();
    ReceivePacketHandler::Register_RecvHandlers(
        std::span<const ReceivePacketHandler::Registration>(registrations.data(), registrations.size()));
}

void AddHandlerRegistration(ReceivePacketHandler::Registration registration) {
    auto& registrations = Registrations();
    // Compared by function address; a repeated add, as on a second build of the intro scene, keeps
    // the first one's place.
    if (std::find(registrations.begin(), registrations.end(), registration) == registrations.end()) {
        registrations.push_back(registration);
    }
}

// This is the live list, not a snapshot: to restore it later, copy it before calling
// SetHandlerRegistrations.
const std::vector<ReceivePacketHandler::Registration>& HandlerRegistrations() {
    return Registrations();
}

void SetHandlerRegistrations(std::vector<ReceivePacketHandler::Registration> registrations) {
    Registrations() = std::move(registrations);
}

void RefreshConsoleCanvas() {
#if QORVEL_DEV_TOOLS
    engine::SceneObject* canvas = engine::SceneObject::FindByName("ConsoleCanvas");
    DC::UIInitSceneObject* host = canvas ? canvas->GetComponent<DC::UIInitSceneObject>() : nullptr;
    // Null both when no object has that name and when the object lacks the host component; either
    // way only the warning follows.
    if (host) {
        host->Refresh();
    } else {
        engine::Log::Warning("[Intro] no ConsoleCanvas: the developer console stays detached");
    }
#endif
}

std::vector<std::string>& ExtraLobbyTemplateKeys() {
    static std::vector<std::string> keys;
    return keys;
}

void OpenMaintenancePopup() {
    UIManager* ui = UIManager::Instance();
    // Without a UI manager, or when no popup comes back, the call does nothing.
    if (auto* popup = ui ? ui->PushPopup<IntroCheckPopup>() : nullptr) {
        popup->Setup(nullptr);
    }
}

} // namespace Startup

namespace ReceivePacketHandler {

void RegisterStartupHandlers(HandlerTable& table) {
    RegisterAccountHandlers(table);
}

} // namespace ReceivePacketHandler
