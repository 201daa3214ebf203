#pragma once
// The crafting reply handlers: the craft list, which replaces the player's craft counts, and the make-craft
// reply, which applies the made items and the recipe's new count and opens the working popup. Each acts on
// Success only. Main thread only.

#include "net/ReceivePacketHandler.h"

namespace Qorvel::LocalResponse {
struct GetCraftList;
struct MakeCraft;
} // namespace Qorvel::LocalResponse

namespace ReceivePacketHandler {

void GetCraftList(Qorvel::LocalResponse::GetCraftList& message, Qorvel::ProtocolEnum::ResultCode code);
// The result bundle applied, the HUD's currencies redrawn, the recipe's record replaced (the first with its
// CraftId) or appended, and CraftResultWorkingPopup pushed on the overlay stack. The page redraws when the
// result popup closes, not here.
void MakeCraft(Qorvel::LocalResponse::MakeCraft& message, Qorvel::ProtocolEnum::ResultCode code);

void RegisterCraftHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler
