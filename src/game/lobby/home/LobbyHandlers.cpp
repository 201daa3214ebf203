/*
 * Writes server replies and pushed notices into the client's global state, then redraws the views
 * that show them. The mission notice only raises flags, which the next successful mission reply
 * clears. The mail notice only sends a request for the list.
 */
#include "game/lobby/home/LobbyHandlers.h"

#include "app/UIManager.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "game/lobby/home/Lobby_Root.h"
#include "game/lobby/shop/MailPopup.h"
#include "net/NetworkManager.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/RewardRules.h"

namespace ReceivePacketHandler {

namespace {

// Finds the HUD but does not push one: a reply that arrives while it is absent changes the state
// without bringing up any view.
Hud_Lobby* OpenHud() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->FindHud<Hud_Lobby>() : nullptr;
}

bool IsSuccess(Qorvel::ProtocolEnum::ResultCode code) {
    return code == Qorvel::ProtocolEnum::ResultCode::Success;
}

} // namespace

void Missions(Qorvel::LocalResponse::Missions& message, Qorvel::ProtocolEnum::ResultCode code) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (!IsSuccess(code) || !data) {
        return;
    }
    // The merge and the flag changes come before the redraws below, so that the marks are drawn
    // after the state is up to date.
    data->AddMissions(message.Data);
    data->NeedMissionUpdate = false;
    data->MissionCompleteable = false;
    if (Hud_Lobby* hud = OpenHud()) {
        hud->SetAlert();
    }
    lobby::RefreshHomeMissionMarks();
}

void NtfMission(Qorvel::LocalResponse::NtfMission& message, Qorvel::ProtocolEnum::ResultCode) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (!data) {
        return;
    }
    data->NeedMissionUpdate = true;
    // A false value does not clear the flag: after notices with true and then false it is still
    // true, until a successful Missions reply resets it.
    if (message.Completeable) {
        data->MissionCompleteable = true;
    }
}

void UserMailList(Qorvel::LocalResponse::UserMailList& message, Qorvel::ProtocolEnum::ResultCode code) {
    if (!IsSuccess(code)) {
        return;
    }
    util::UpdateMailList(message.MailList);
    // An open mailbox is redrawn from the message's list, after the merge above.
    MailPopup::RedrawOpen(message.MailList);
    if (Hud_Lobby* hud = OpenHud()) {
        hud->SetAlert();
    }
}

void NtfMail(Qorvel::LocalResponse::NtfMail&) {
    if (NetworkManager* network = NetworkManager::Instance()) {
        // The notice's own content is not read.
        network->RequestGet("mail/get");
    }
}

void BattlePassSkip(Qorvel::LocalResponse::BattlePassRefresh& message, Qorvel::ProtocolEnum::ResultCode code) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    // The pass lives inside the user record, so a reply that comes before that record exists is
    // dropped.
    if (!IsSuccess(code) || !data || !data->UserInfo) {
        return;
    }
    data->UserInfo->BattlePass = message.BattlePass;
    if (Hud_Lobby* hud = OpenHud()) {
        hud->RefreshBattlePass();
        hud->UpdateCurrency();
    }
}

// The table takes handlers of two shapes: NtfMail has no result code, the other four do.
void RegisterLobbyHandlers(HandlerTable& table) {
    table.Add(&Missions);
    table.Add(&NtfMission);
    table.Add(&UserMailList);
    table.Add(&NtfMail);
    table.Add(&BattlePassSkip);
}

} // namespace ReceivePacketHandler
