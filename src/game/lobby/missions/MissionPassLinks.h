#pragma once
// What the missions and the battle pass ask of the lobby HUD and the lobby home page, which live elsewhere:
// the HUD registers these calls when it exists and clears them when it goes. An unset call means the view is
// not present and is skipped. Main thread only.

#include <functional>

namespace MissionPassLinks {

struct Calls {
    // Hud_Lobby::UpdateCurrency.
    std::function<void()> UpdateCurrency;
    // Hud_Lobby::SetAlert.
    std::function<void()> SetAlert;
    // Hud_Lobby::RefreshBattlePass.
    std::function<void()> RefreshBattlePass;
    // Hud_Lobby::SetOnOff with true: the HUD's top groups shown again.
    std::function<void()> ShowHudGroups;
    // The lobby home page's character-mission and spot-mission marks, from the unfiltered client state.
    std::function<void()> RefreshHomeMissionMarks;
};

void Set(Calls calls);
const Calls& Get();

// Each runs its call when it is set.
void UpdateCurrency();
void SetAlert();
void RefreshBattlePass();
void ShowHudGroups();
void RefreshHomeMissionMarks();

} // namespace MissionPassLinks
