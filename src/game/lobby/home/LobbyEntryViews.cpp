#include "game/lobby/home/LobbyEntryViews.h"

#include "app/UIViewController.h"
#include "game/lobby/options/LobbyPlayerLevelUpPopup.h"
#include "game/lobby/home/LobbyViews.h"

void RegisterLobbyEntryViews() {
    // The home page and its HUD, rooms and popups come with the lobby's own views.
    RegisterLobbyViews();
    RegisterViewClass<LobbyPlayerLevelUpPopup>("LobbyPlayerLevelUpPopup");
}
