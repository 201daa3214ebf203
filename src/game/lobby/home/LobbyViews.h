#pragma once
// Registers the template readers of the lobby's views: the home page and its rooms, the HUD, the popups and pages
// the lobby opens (the equipment, character and race pages and the tutorials) and the ui widgets they use. Safe
// to call again.
void RegisterLobbyViews();
