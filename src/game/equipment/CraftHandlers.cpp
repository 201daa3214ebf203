#include "game/equipment/CraftHandlers.h"

#include "net/messages/EquipmentMessages.h"
#include "state/ClientGlobalData.h"

#include "engine/Log.h"
#include "state/records/UserInfo.h"

namespace ReceivePacketHandler {

void GetCraftList(Qorvel::LocalResponse::GetCraftList& message, Qorvel::ProtocolEnum::ResultCode code) {
    if (code != Qorvel::ProtocolEnum::ResultCode::Success) {
        return;
    }
    ClientGlobalData* state = ClientGlobalData::Instance();
    if (!state || !state->UserInfo) {
        engine::Log::Warning("GetCraftList: no profile to keep the craft list in");
        return;
    }
    state->UserInfo->CraftList = std::move(message.CraftList);
}

void RegisterCraftHandlers(HandlerTable& table) {
    table.Add(&GetCraftList);
}

} // namespace ReceivePacketHandler
