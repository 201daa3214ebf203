#pragma once
// The race mode's reply handlers bound so far: the season info, which stores the season into the race service.
// While the game start's first connection lasts (ClientGlobalData::isFirstConnect) that is all it does; the
// season page it opens otherwise is not built yet. Main thread only.

#include "net/ReceivePacketHandler.h"

namespace Qorvel::LocalResponse {
struct MultiplaySeasonInfo;
} // namespace Qorvel::LocalResponse

namespace ReceivePacketHandler {

void MultiplaySeasonInfo(Qorvel::LocalResponse::MultiplaySeasonInfo& message, Qorvel::ProtocolEnum::ResultCode code);

void RegisterMultiplayHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler
