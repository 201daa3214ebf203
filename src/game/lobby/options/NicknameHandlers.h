#pragma once
// The reply handlers of the nickname change and their registration function, with the view registration of
// the account and profile popups (options, language rows, player info, nickname, loadout). Main thread only.

#include "net/ReceivePacketHandler.h"
#include "net/messages/LobbyMessages.h"

namespace ReceivePacketHandler {

// InvalidNickname: the box "토스트_닉네임_중복"; Success: the open nickname popup is armed; otherwise nothing.
void NicknameValidation(Qorvel::LocalResponse::NicknameValidation& message, Qorvel::ProtocolEnum::ResultCode code);
// Success only: the new name and change count, the paid cash, the HUD, the info popup, the nickname popup
// closed, the tracking event "NicknameChange" and the box "팝업문구_닉네임변경완료".
void NicknameUpdate(Qorvel::LocalResponse::NicknameUpdate& message, Qorvel::ProtocolEnum::ResultCode code);

void RegisterNicknameHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler

// Registers the view classes of the options, player info, nickname and loadout popups (idempotent).
void RegisterAccountProfileViews();
