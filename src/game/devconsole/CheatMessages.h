#pragma once
// The cheat requests' bodies and replies (list: CheatMessages.def), their paths and reply handlers. Developer
// builds only: a Live or Review client knows none of these classes and no "cheat/" path.

#include "game/devconsole/CheatPaths.h"
#include "net/ReceivePacketHandler.h"
#include "net/ResponseHeader.h"
#include "net/messages/MessageTypes.h"

#include "data/ItemForm.h"
#include "engine/record/Record.h"
#include "state/records/ItemResult.h"
#include "state/records/UserCharacter.h"
#include "state/records/UserTutorial.h"

#include <cstdint>
#include <string>
#include <vector>

#define QORVEL_MESSAGE_FILE "game/devconsole/CheatMessages.def"
#include "net/messages/MessageExpand.inc"

namespace ReceivePacketHandler {
// Each acts on Success only.
void CheatAddItem(Qorvel::LocalResponse::CheatAddItem& message, Qorvel::ProtocolEnum::ResultCode code);
void CheatAddItem(Qorvel::LocalResponse::CheatSetStamina& message, Qorvel::ProtocolEnum::ResultCode code);
void CheatAddAllGem(Qorvel::LocalResponse::CheatAddAllGem& message, Qorvel::ProtocolEnum::ResultCode code);
void CheatAddAllScroll(Qorvel::LocalResponse::CheatAddAllScroll& message, Qorvel::ProtocolEnum::ResultCode code);
void CheatAddCharacter(Qorvel::LocalResponse::CheatAddCharacter& message, Qorvel::ProtocolEnum::ResultCode code);
void CheatClearTutorial(Qorvel::LocalResponse::CheatClearTutorial& message, Qorvel::ProtocolEnum::ResultCode code);
// Registers the classes above and binds the handlers.
void RegisterCheatHandlers(HandlerTable& table);
} // namespace ReceivePacketHandler
