/*
 * Registers the home page and the level-up popup under the names the template readers look up.
 */
#include "game/lobby/LobbyEntryViews.h"

#include "app/UIViewController.h"
#include "game/lobby/LobbyPlayerLevelUpPopup.h"
#include "game/lobby/Lobby_Root.h"

void RegisterLobbyEntryViews() {
    RegisterViewClass<Lobby_Root>("Lobby_Root");
    RegisterViewClass<LobbyPlayerLevelUpPopup>("LobbyPlayerLevelUpPopup");
}
