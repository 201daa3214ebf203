#pragma once
// The developer tools' messages: the monster-pattern test battle's request and reply, and the test-only message
// that replaces the player and the run (list: DevToolsMessages.def), with their path and reply handlers.
// Developer builds only: a Live or Review client knows none of these classes.

#include "net/ReceivePacketHandler.h"
#include "net/ResponseHeader.h"
#include "net/messages/MessageTypes.h"

#include "data/enums/DefineEnums.h"
#include "engine/Task.h"
#include "engine/record/Record.h"
#include "state/records/ChapterInfo.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"

#include <optional>
#include <string_view>

#define QORVEL_MESSAGE_FILE "game/devconsole/DevToolsMessages.def"
#include "net/messages/MessageExpand.inc"

namespace DevToolsPaths {
inline constexpr std::string_view BattleStartTest = "ingame/battle-start-test";
}

namespace ReceivePacketHandler {
// Logs the result; on Success sets the player's state and moves to the battle.
engine::Task<void> BattleStart_Test(Qorvel::LocalResponse::BattleStart_Test reply,
                                    Qorvel::ProtocolEnum::ResultCode code);
// On Success replaces the player and the run with the message's (an absent one leaves none).
void SetUserInfoForTest(Qorvel::LocalResponse::SetUserInfoForTest& message, Qorvel::ProtocolEnum::ResultCode code);
// Registers the classes above and binds both handlers.
void RegisterDevToolsHandlers(HandlerTable& table);
} // namespace ReceivePacketHandler
