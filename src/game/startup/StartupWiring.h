#pragma once
// What the client binds once when it starts, and the scenes the start-up road consists of:
//   "Boot"   the first scene: only `boot`, which loads "Intro";
//   "Intro"  the UI root, the scene loader, the push channel's object, the console host "ConsoleCanvas" and the
//            intro controller with its two view-template preloaders;
//   "Clear"  the restart: wipes every scene object but the kept ones, then loads "Intro".

#include "app/BuildSetting.h"
#include "net/ReceivePacketHandler.h"

#include <cstdint>

#include <string>
#include <vector>

namespace engine {
class SceneManager;
}

namespace Startup {

inline constexpr const char* BootScene = "Boot";

// The template readers, the view classes, the data-layer bindings, the scene-flow hooks and the network
// service's two sources (the maintenance popup and the activity report's fields). Safe to call again.
void InstallStartup();
// The build the start-up road behaves as: this build's own, or another one a test picks.
struct IntroBuild {
    std::string Version = std::string(BuildSetting::buildVersion);
    std::int32_t Number = BuildSetting::buildNumber;
};

// Registers "Boot", "Intro" and "Clear" on `scenes`; the intro controller behaves as `build`.
void RegisterStartupScenes(engine::SceneManager& scenes, IntroBuild build = {});

// Builds the dispatch table from the registration functions of every feature folder.
void BuildHandlerTable();
// Adds a feature folder's registration function to the table's build (once each).
void AddHandlerRegistration(ReceivePacketHandler::Registration registration);
// The registrations BuildHandlerTable uses, in order.
const std::vector<ReceivePacketHandler::Registration>& HandlerRegistrations();
// Replaces them all (a test puts back the ones it found).
void SetHandlerRegistrations(std::vector<ReceivePacketHandler::Registration> registrations);

// Binds the developer console to the host on "ConsoleCanvas" (developer builds; does nothing in the others).
void RefreshConsoleCanvas();

// View templates of other features that the lobby preload should include besides its own list.
std::vector<std::string>& ExtraLobbyTemplateKeys();

// Opens the maintenance popup without an intro controller (the periodic check during play).
void OpenMaintenancePopup();

} // namespace Startup

namespace ReceivePacketHandler {
// The start-up folder's handlers: the account replies and the activity report.
void RegisterStartupHandlers(HandlerTable& table);
} // namespace ReceivePacketHandler
