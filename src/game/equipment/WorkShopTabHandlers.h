#pragma once
// The reply handlers of the workshop's transcend, gem, socket and recycle requests. Each lowers the request lock
// on every result. Main thread only.

#include "net/ReceivePacketHandler.h"
#include "net/messages/EquipmentMessages.h"

namespace ReceivePacketHandler {

// On Success: the result bundle, then the piece replaces its entry; the working popup with success = the step
// rose, compared with the page's target as it was before the reply; the HUD and the equipment page refreshed.
void EquipmentTranscendence(Qorvel::LocalResponse::EquipmentTranscendence& message,
                            Qorvel::ProtocolEnum::ResultCode code);
// On Success: the result bundle, the piece and the gem stored; the open workshop's target becomes the reply's
// piece with no gem chosen and is redrawn; the toast "토스트_잼장착" ("토스트_잼해제"); the HUD and the
// equipment page refreshed.
void EquipmentSetOnGem(Qorvel::LocalResponse::EquipmentSetOnGem& message, Qorvel::ProtocolEnum::ResultCode code);
void EquipmentSetOffGem(Qorvel::LocalResponse::EquipmentSetOffGem& message, Qorvel::ProtocolEnum::ResultCode code);
// Do nothing: the tabs act on the replies of their own promises.
void EquipmentSocketIncrease(Qorvel::LocalResponse::EquipmentSocketIncrease& message,
                             Qorvel::ProtocolEnum::ResultCode code);
void EquipmentRecycle(Qorvel::LocalResponse::EquipmentRecycle& message, Qorvel::ProtocolEnum::ResultCode code);

} // namespace ReceivePacketHandler
