#pragma once
// Registers the template readers of the lobby entry's views (Lobby_Root, LobbyPlayerLevelUpPopup). Safe to call
// again.
void RegisterLobbyEntryViews();
