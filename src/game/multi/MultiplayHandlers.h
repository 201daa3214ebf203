#pragma once
// The reply handlers of the race-mode requests the lobby sends: the matching cancel, the ranking and the season
// equipment. Each acts only on Success. Main thread only.

#include "net/ReceivePacketHandler.h"
#include "net/messages/MultiplayerMessages.h"

namespace ReceivePacketHandler {

// Lobby state MultiModeMain, the waiting room closed (the season page's bar redrawn), then an OK box whose OK
// resets the race and asks for the season again.
void MultiplayCancel(Qorvel::LocalResponse::MultiplayCancel& message, Qorvel::ProtocolEnum::ResultCode code);
// The ranking popup found or pushed, and filled.
void MultiplayRanking(Qorvel::LocalResponse::MultiplayRanking& message, Qorvel::ProtocolEnum::ResultCode code);
// The slots replaced, the piece added, the season marked as provided, and the new-season popup.
void SeasonEquipmentProvide(Qorvel::LocalResponse::SeasonEquipmentProvide& message,
                            Qorvel::ProtocolEnum::ResultCode code);

// Binds the three above.
void RegisterMultiplayHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler
