#pragma once
// What the shop and mail screens ask of the lobby HUD: bring it up for a lobby page, redraw its currencies,
// redraw its marks. Each call reaches the HUD through a hook the HUD's owner sets; without a hook it does
// nothing. Main thread only.

#include <functional>

namespace lobbyhud {

struct Hooks {
    // Finds the HUD or pushes and sets it up, then lets it adapt to ClientGlobalData::LobbyState.
    std::function<void()> ShowForLobbyState;
    // Redraws gold, cash and stamina when the HUD is open.
    std::function<void()> UpdateCurrency;
    // Redraws the HUD's marks when it is open.
    std::function<void()> SetAlert;
};

void SetHooks(Hooks hooks);
void ShowForLobbyState();
void UpdateCurrency();
void SetAlert();

} // namespace lobbyhud
