#pragma once
// The crafting reply handlers bound so far: the craft list, which replaces the player's craft counts.
// Main thread only.

#include "net/ReceivePacketHandler.h"

namespace Qorvel::LocalResponse {
struct GetCraftList;
} // namespace Qorvel::LocalResponse

namespace ReceivePacketHandler {

void GetCraftList(Qorvel::LocalResponse::GetCraftList& message, Qorvel::ProtocolEnum::ResultCode code);

void RegisterCraftHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler
