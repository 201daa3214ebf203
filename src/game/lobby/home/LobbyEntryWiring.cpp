/*
 * Connects the lobby entry to the start-up code by handing over views, packet handler
 * registrations, preload keys and the lobby scene's builder. The handler functions and the scene
 * builder are passed as pointers for start-up to call later, not run here.
 */
#include "game/lobby/home/LobbyEntryWiring.h"

#include "game/equipment/CraftHandlers.h"
#include "game/lobby/home/LobbyEntryViews.h"
#include "game/lobby/options/LobbyPlayerLevelUpPopup.h"
#include "game/lobby/home/Lobby_Root.h"
#include "game/lobby/home/StageLobby.h"
#include "game/multi/MultiplayHandlers.h"
#include "game/startup/GameStartHandlers.h"
#include "game/startup/SceneIntro.h"
#include "game/startup/StartupWiring.h"

#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace LobbyEntry {

void Install(engine::SceneManager& scenes) {
    RegisterLobbyEntryViews();
    Startup::AddHandlerRegistration(&ReceivePacketHandler::RegisterGameStartHandlers);
    Startup::AddHandlerRegistration(&ReceivePacketHandler::RegisterMultiplayHandlers);
    Startup::AddHandlerRegistration(&ReceivePacketHandler::RegisterCraftHandlers);
    std::vector<std::string>& keys = Startup::ExtraLobbyTemplateKeys();
    for (const std::string& key :
         {std::string(Lobby_Root::ResourceKey.key), std::string(LobbyPlayerLevelUpPopup::ResourceKey.key)}) {
        // The key list is shared with the rest of start-up, so a key already in it is not added
        // again; a second Install leaves the list as it was.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(key);
        }
    }
    // Passed as a lambda, so the intro check runs when StageLobby calls it and not during Install.
    StageLobby::SetIntroCheck([] { SceneIntro::ExecuteIfNotInitialize(); });
    scenes.RegisterScene("Lobby", &StageLobby::BuildScene);
}

} // namespace LobbyEntry
