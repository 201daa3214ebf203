#pragma once
// What the battle asks of the run's top bar (Hud_Battle on the HUD stack), in one place. Each call does nothing
// when the bar is not on the HUD stack.

#include <cstdint>

namespace Qorvel {
struct UserInstanceBuffInfo;
} // namespace Qorvel

class Hud_Battle;

namespace BattleHud {

// The bar on the HUD stack, or none.
Hud_Battle* Find();
// Finds the bar on the HUD stack or pushes it.
Hud_Battle* FindOrPush();
void SetHP(int current, int max, bool animate);
void SetBadge(std::int64_t badge, bool animate);
void RefreshInstanceBuff();
void NoticeInstanceBuffActive(const Qorvel::UserInstanceBuffInfo& info);
void OnClickToolTipClose();
// The heal effect on the bar's hit points.
void SetOnEffHeal();
// Closes the bar when it is on the HUD stack.
void Close();
// The race clock from the race's start and end in server seconds.
void SetMultiModeRemainTime(std::int64_t startTime, std::int64_t endTime);

} // namespace BattleHud
