#pragma once
// The reply handlers of the lobby's missions, mail and battle pass refresh. Each acts only on Success unless said
// otherwise, and redraws the lobby HUD and home page when they are open. Main thread only.

#include "net/ReceivePacketHandler.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/NoticesMessages.h"

namespace ReceivePacketHandler {

// Merges the missions, clears NeedMissionUpdate and MissionCompleteable, redraws the HUD's and the home marks.
void Missions(Qorvel::LocalResponse::Missions& message, Qorvel::ProtocolEnum::ResultCode code);
// Pushed; any result code: the next mission popup fetches first, and a claimable mission lights the mark.
void NtfMission(Qorvel::LocalResponse::NtfMission& message, Qorvel::ProtocolEnum::ResultCode code);
// Merges the mails and redraws the HUD's marks.
void UserMailList(Qorvel::LocalResponse::UserMailList& message, Qorvel::ProtocolEnum::ResultCode code);
// Pushed: asks for the mail list again.
void NtfMail(Qorvel::LocalResponse::NtfMail& message);
// The pass refresh: replaces the pass and redraws the HUD's pass bar and currencies.
void BattlePassSkip(Qorvel::LocalResponse::BattlePassRefresh& message, Qorvel::ProtocolEnum::ResultCode code);

// Binds the five above.
void RegisterLobbyHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler
