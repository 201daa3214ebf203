/*
 * Applies the server's two nickname replies to the client. A validation reply only arms the open
 * popup or shows a message, while a successful update first changes the shared user record and
 * then refreshes the views that are open. Views are looked up when the reply arrives, so one
 * closed in the meantime is skipped.
 */
#include "game/lobby/options/NicknameHandlers.h"

#include "app/UIManager.h"
#include "game/equipment/InventoryPopup.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "game/lobby/options/LobbyLanguageElement.h"
#include "game/lobby/options/LobbyOptionPopup.h"
#include "game/lobby/options/LobbyPlayerInfoPopup.h"
#include "game/lobby/options/NickNameSettingPopup.h"
#include "game/startup/DeviceUtil.h"
#include "game/startup/IntroBoxes.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/RewardRules.h"
#include "ui/StringHelper.h"

namespace ReceivePacketHandler {

using Qorvel::ProtocolEnum::ResultCode;

// The body of the reply is not used; the result code alone decides.
void NicknameValidation(Qorvel::LocalResponse::NicknameValidation&, ResultCode code) {
    if (code == ResultCode::InvalidNickname) {
        Startup::ShowKeyBox("토스트_닉네임_중복");
        return;
    }
    if (code != ResultCode::Success) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (NickNameSettingPopup* popup = ui ? ui->FindPopup<NickNameSettingPopup>() : nullptr) {
        popup->SetCheck(true);
    }
}

void NicknameUpdate(Qorvel::LocalResponse::NicknameUpdate& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (data && data->UserInfo) {
        // The record is written before any view is refreshed, so a view that reads it gets the new
        // name. The stored count also makes the nickname popup offer the paid button next time,
        // once it is no longer 0.
        data->UserInfo->NickName = message.Nickname;
        data->UserInfo->NicknameChangeCount = message.NicknameChangeCount;
    }
    // Applied before the HUD's currency update below, which would otherwise run ahead of the
    // payment.
    if (message.ItemResult) {
        util::UpdateReward(*message.ItemResult);
    }
    UIManager* ui = UIManager::Instance();
    if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
        hud->RefreshUserLevel();
        hud->UpdateCurrency();
    }
    if (LobbyPlayerInfoPopup* info = ui ? ui->FindPopup<LobbyPlayerInfoPopup>() : nullptr) {
        // Takes the name from the reply, so it works even without a user record.
        info->SetNickname(message.Nickname);
    }
    if (NickNameSettingPopup* popup = ui ? ui->FindPopup<NickNameSettingPopup>() : nullptr) {
        popup->Close();
    }
    AppTracker::SendEvent("NicknameChange", "");
    Startup::ShowTextBox(StringHelper::GetString("팝업문구_닉네임변경완료"));
}

void RegisterNicknameHandlers(HandlerTable& table) {
    table.Add(&NicknameValidation);
    table.Add(&NicknameUpdate);
}

} // namespace ReceivePacketHandler

void RegisterAccountProfileViews() {
    RegisterViewClass<LobbyLanguageElement>("LobbyLanguageElement");
    RegisterViewClass<NickNameSettingPopup>("NickNameSettingPopup");
    RegisterInventoryPopupView();
}
