/*
 * Forwards the battle's requests to the run's top bar, so that battle code needs neither a pointer
 * to the bar nor a null check. Each forwarding call looks the bar up again through Find and drops
 * the request when there is none; nothing is cached or queued, so a value sent before the bar is
 * pushed has to be sent again. FindOrPush alone creates the bar.
 */
#include "game/battle/BattleHud.h"

#include "app/UIManager.h"
#include "game/cards/Hud_Battle.h"

#include "engine/ui/Text.h"

namespace BattleHud {

Hud_Battle* Find() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->FindHud<Hud_Battle>() : nullptr;
}

Hud_Battle* FindOrPush() {
    if (Hud_Battle* hud = Find()) {
        return hud;
    }
    UIManager* ui = UIManager::Instance();
    // Null still comes back when there is no UIManager, so callers have to check.
    return ui ? ui->PushHud<Hud_Battle>() : nullptr;
}

void SetHP(int current, int max, bool animate) {
    if (Hud_Battle* hud = Find()) {
        hud->SetHP(current, max, animate);
    }
}

void SetBadge(std::int64_t badge, bool animate) {
    if (Hud_Battle* hud = Find()) {
        hud->SetBadge(badge, animate);
    }
}

void RefreshInstanceBuff() {
    if (Hud_Battle* hud = Find()) {
        hud->RefreshInstanceBuff(false, nullptr);
    }
}

void NoticeInstanceBuffActive(const Qorvel::UserInstanceBuffInfo& info) {
    if (Hud_Battle* hud = Find()) {
        hud->NoticeInstanceBuffActive(info);
    }
}

void OnClickToolTipClose() {
    if (Hud_Battle* hud = Find()) {
        hud->OnClickToolTipClose();
    }
}

void SetMultiModeRemainTime(std::int64_t startTime, std::int64_t endTime) {
    if (Hud_Battle* hud = Find()) {
        hud->SetMultiModeRemainTime(startTime, endTime);
    }
}

void SetOnEffHeal() {
    if (Hud_Battle* hud = Find()) {
        hud->SetOnEffHeal();
    }
}

void Close() {
    if (Hud_Battle* hud = Find()) {
        hud->Close();
    }
}

} // namespace BattleHud
