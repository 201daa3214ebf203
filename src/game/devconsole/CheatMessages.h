#pragma once
// The cheat requests' bodies and replies (list: CheatMessages.def), their paths and reply handlers. Developer
// builds only: a Live or Review client knows none of these classes and no "cheat/" path.

#include "game/devconsole/CheatPaths.h"
#include "net/ReceivePacketHandler.h"
#include "net/ResponseHeader.h"
#include "net/messages/MessageTypes.h"
#include "net/messages/NoticesMessages.h"

#include "data/ItemForm.h"
#include "engine/record/Record.h"
#include "state/records/InGameInfo.h"
#include "state/records/ItemResult.h"
#include "state/records/UserCharacter.h"
#include "state/records/UserTutorial.h"

#include <cstdint>
#include <optional>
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
// With the run's top bar shown: the run's badges become the total and the bar counts up to it.
void CheatAddBadge(Qorvel::LocalResponse::CheatAddBadge& message, Qorvel::ProtocolEnum::ResultCode code);
// The run's chapter takes the cleared stages and the current stage; an open chapter map is set up again.
void ClearStageCheat(Qorvel::LocalResponse::ClearStageCheat& message, Qorvel::ProtocolEnum::ResultCode code);
// The run's chapter is replaced; an open chapter map and single-play page are set up again.
void ChangeStage(Qorvel::LocalResponse::ChangeStage& message, Qorvel::ProtocolEnum::ResultCode code);
// The run is replaced, the station popups close and the chapter map shows; outside a chapter "Wrong State".
void CheatDirectBoss(Qorvel::LocalResponse::CheatDirectBoss& message, Qorvel::ProtocolEnum::ResultCode code);
// Registers the classes above and binds the handlers.
void RegisterCheatHandlers(HandlerTable& table);
} // namespace ReceivePacketHandler
