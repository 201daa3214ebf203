#pragma once
// The race mode's reply handlers. The season info stores the season into the race service; while
// the game start's first connection lasts (ClientGlobalData::isFirstConnect) that is all it does; otherwise it
// closes the play-mode popup, finds or pushes the season page (a new one also asks for the season result) and
// sets it up. The lobby's race requests: the matching cancel, the ranking and the
// season equipment. Each acts only on Success. Main thread only.

#include "net/ReceivePacketHandler.h"
#include "net/messages/MultiplayerMessages.h"

namespace ReceivePacketHandler {

void MultiplaySeasonInfo(Qorvel::LocalResponse::MultiplaySeasonInfo& message, Qorvel::ProtocolEnum::ResultCode code);
// Lobby state MultiModeMain, the waiting room closed (the season page's bar redrawn), then an OK box whose OK
// resets the race and asks for the season again.
void MultiplayCancel(Qorvel::LocalResponse::MultiplayCancel& message, Qorvel::ProtocolEnum::ResultCode code);
// The ranking popup found or pushed, and filled.
void MultiplayRanking(Qorvel::LocalResponse::MultiplayRanking& message, Qorvel::ProtocolEnum::ResultCode code);
// The slots replaced, the piece added, the season marked as provided, and the new-season popup.
void SeasonEquipmentProvide(Qorvel::LocalResponse::SeasonEquipmentProvide& message,
                            Qorvel::ProtocolEnum::ResultCode code);

// MultiPlayManager::MultiplayGameInfo replaced by the reply's slot games.
void GetMultiplayInfo(Qorvel::LocalResponse::GetMultiplayInfo& message, Qorvel::ProtocolEnum::ResultCode code);
// Nothing: the slot door reads the start reply through its request's promise.
void MultiplayStart(Qorvel::LocalResponse::MultiplayStart& message, Qorvel::ProtocolEnum::ResultCode code);
// The race result popup (MultiModeResult) pushed and set up; one already open is set up again instead.
void MultiplayResult(Qorvel::LocalResponse::MultiplayResult& message, Qorvel::ProtocolEnum::ResultCode code);
// The reward applied (the lobby HUD's currencies redrawn); with PrevExp above 0 the season result popup found
// or pushed and set up.
void MultiplaySeasonResult(Qorvel::LocalResponse::MultiplaySeasonResult& message,
                           Qorvel::ProtocolEnum::ResultCode code);

// Binds the eight above and the friendly room's handlers (FriendlyRoomHandlers.h).
void RegisterMultiplayHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler
