#pragma once
// The race mode's reply handlers bound so far. The season info stores the season into the race service; while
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

// Binds the four above.
void RegisterMultiplayHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler
