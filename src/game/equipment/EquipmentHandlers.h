#pragma once
// The reply handlers of the equipment requests the lobby sends. Main thread only.

#include "net/ReceivePacketHandler.h"
#include "net/messages/EquipmentMessages.h"

namespace ReceivePacketHandler {

// On Success stores the reply's index into the slot of its type; then, with the equipment page open, plays the
// mounting sound, sets the page up again with its panels closed and shows a toast; with only the lobby home open,
// a Season slot change is announced in an OK box. A slot type outside the player's slots is logged and ignored.
void EquipmentSet(Qorvel::LocalResponse::EquipmentSet& message, Qorvel::ProtocolEnum::ResultCode code);

// Does nothing: the lobby HUD acts on the reply of its own promise.
void EquipmentCheckIsNew(Qorvel::LocalResponse::EquipmentCheckIsNew& message, Qorvel::ProtocolEnum::ResultCode code);

// Does nothing: the item information popup acts on the reply of its own promise.
void UseItem(Qorvel::LocalResponse::UseItem& message, Qorvel::ProtocolEnum::ResultCode code);

// On Success: the result bundle, then every entry with the reply's Seq replaced by the reply's piece; the open
// workshop sweeps its current bar from the target it held to the new piece, then takes the new piece as its target
// (at the maximum level, after the box "OK팝업_최대강화선택해제", none); the HUD's currencies and the equipment
// page are refreshed at once. The request lock is lowered on every result.
void EquipmentReinforce(Qorvel::LocalResponse::EquipmentReinforce& message, Qorvel::ProtocolEnum::ResultCode code);

// Binds the ones above.
void RegisterEquipmentHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler
