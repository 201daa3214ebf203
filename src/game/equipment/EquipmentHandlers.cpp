#include "game/equipment/EquipmentHandlers.h"

#include "app/UIManager.h"
#include "game/equipment/EquipmentRoot.h"
#include "state/ClientGlobalData.h"

#include "engine/Log.h"
#include "state/records/UserInfo.h"

#include <fmt/format.h>

namespace ReceivePacketHandler {

namespace {
const engine::Logger EquipmentLog{"equipment"};
}

void EquipmentSet(Qorvel::LocalResponse::EquipmentSet& message, Qorvel::ProtocolEnum::ResultCode code) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (code != Qorvel::ProtocolEnum::ResultCode::Success || !data || !data->UserInfo) {
        return;
    }
    auto& slots = data->UserInfo->UserEquipmentSlotList;
    const int slot = static_cast<int>(message.SlotType);
    if (slot < 0 || slot >= static_cast<int>(slots.size())) {
        EquipmentLog.Error(fmt::format("EquipmentSet: no slot {}", slot));
        return;
    }
    slots[static_cast<std::size_t>(slot)] = message.Index;
    UIManager* ui = UIManager::Instance();
    if (EquipmentRoot* page = ui ? ui->Find<EquipmentRoot>() : nullptr) {
        page->RefreshSlots();
    }
}

void UseItem(Qorvel::LocalResponse::UseItem&, Qorvel::ProtocolEnum::ResultCode) {}

void RegisterEquipmentHandlers(HandlerTable& table) {
    table.Add(&EquipmentSet);
    table.Add(&UseItem);
}

} // namespace ReceivePacketHandler
