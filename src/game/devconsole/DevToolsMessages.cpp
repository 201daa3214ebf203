/*
 * Handles the replies of the developer test battle: one coroutine stores the player's state and
 * moves to the battle scene, the other swaps the player and run records. Both work on the shared
 * ClientGlobalData and change nothing unless the code is Success. RegisterDevToolsHandlers must
 * run before either can be reached through the handler table.
 */
#include "game/devconsole/DevToolsMessages.h"

#include "app/scenes/UISceneLoader.h"
#include "net/MessageRegistry.h"
#include "state/ClientGlobalData.h"

#include "engine/Log.h"

#include <memory>
#include <string>

// The field tables. The classes are registered by RegisterDevToolsHandlers, not from static initialisers: the
// game library is not linked whole, so an initialiser here could be dropped with its object.
#define QORVEL_MESSAGE_TABLES
#define QORVEL_MESSAGE_FILE "game/devconsole/DevToolsMessages.def"
#include "net/messages/MessageExpand.inc"
#undef QORVEL_MESSAGE_TABLES

namespace ReceivePacketHandler {

using Qorvel::ProtocolEnum::ResultCode;

// The reply is taken by value, so it lives in the coroutine's frame and stays valid across the
// co_await below.
engine::Task<void> BattleStart_Test(Qorvel::LocalResponse::BattleStart_Test reply, ResultCode code) {
    engine::Log::Info("Qorvel.LocalResponse.BattleStart_Test:" + std::string(Qorvel::ResultCodeName(code)));
    if (code != ResultCode::Success) {
        co_return;
    }
    ClientGlobalData* state = ClientGlobalData::Instance();
    // A missing profile only costs the state update; the move to the battle still goes ahead.
    if (state && state->UserInfo) {
        state->UserInfo->State = reply.State;
    } else {
        engine::Log::Warning("BattleStart_Test: no player profile to take the user state");
    }
    co_await UISceneLoader::MoveToBattle(reply);
}

void SetUserInfoForTest(Qorvel::LocalResponse::SetUserInfoForTest& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    ClientGlobalData* state = ClientGlobalData::Instance();
    if (!state) {
        return;
    }
    // A new object is made each time, so code still holding the old pointer keeps the old record.
    state->UserInfo = message.UserInfo ? std::make_shared<Qorvel::UserInfo>(std::move(*message.UserInfo)) : nullptr;
    state->InGameInfo =
        message.inGameInfo ? std::make_shared<Qorvel::InGameInfo>(std::move(*message.inGameInfo)) : nullptr;
}

void RegisterDevToolsHandlers(HandlerTable& table) {
    Qorvel::MessageRegistry::Register<Qorvel::BattleStart_Test, Qorvel::LocalResponse::BattleStart_Test,
                                      Qorvel::LocalResponse::SetUserInfoForTest>();
    table.Add(&BattleStart_Test);
    table.Add(&SetUserInfoForTest);
}

} // namespace ReceivePacketHandler
