/*
 * Carries crafting replies into the profile held by ClientGlobalData, which the crafting page
 * reads for owned items and remaining crafts. RegisterCraftHandlers enters both handlers in the
 * table, and each leaves the state untouched when the code is not Success or there is no profile.
 */
#include "game/equipment/CraftHandlers.h"

#include "app/UIManager.h"
#include "game/equipment/CraftResultPopups.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "net/messages/EquipmentMessages.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/RewardRules.h"

#include "engine/Log.h"

#include <algorithm>

namespace ReceivePacketHandler {

void GetCraftList(Qorvel::LocalResponse::GetCraftList& message, Qorvel::ProtocolEnum::ResultCode code) {
    if (code != Qorvel::ProtocolEnum::ResultCode::Success) {
        return;
    }
    ClientGlobalData* state = ClientGlobalData::Instance();
    if (!state || !state->UserInfo) {
        engine::Log::Warning("GetCraftList: no profile to keep the craft list in");
        return;
    }
    // The list is moved out, so the message must not be read for it afterwards.
    state->UserInfo->CraftList = std::move(message.CraftList);
}

void MakeCraft(Qorvel::LocalResponse::MakeCraft& message, Qorvel::ProtocolEnum::ResultCode code) {
    if (code != Qorvel::ProtocolEnum::ResultCode::Success) {
        return;
    }
    ClientGlobalData* state = ClientGlobalData::Instance();
    if (!state || !state->UserInfo) {
        engine::Log::Warning("MakeCraft: no profile to apply the craft to");
        return;
    }
    // Applied before the HUD update below, so that the currencies are drawn with their new
    // amounts.
    util::UpdateReward(message.ItemResult);
    UIManager* ui = UIManager::Instance();
    if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
        hud->UpdateCurrency();
    }
    std::vector<Qorvel::UserCraft>& records = state->UserInfo->CraftList;
    auto record = std::find_if(records.begin(), records.end(),
                               [&](const Qorvel::UserCraft& r) { return r.CraftId == message.UserCraft.CraftId; });
    if (record != records.end()) {
        *record = message.UserCraft;
    } else {
        records.push_back(message.UserCraft);
    }
    // Opened after the record is stored, so the later page redraw counts this craft. Without a UI
    // manager the profile is still updated and only the display is skipped.
    if (CraftResultWorkingPopup* popup = ui ? ui->PushOverlay<CraftResultWorkingPopup>() : nullptr) {
        popup->Setup(message.UserCraft, message.ItemResult.RewardList);
    }
}

void RegisterCraftHandlers(HandlerTable& table) {
    table.Add(&GetCraftList);
    table.Add(&MakeCraft);
}

} // namespace ReceivePacketHandler
