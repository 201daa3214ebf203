#include "game/equipment/EquipmentHandlers.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxToast.h"
#include "game/equipment/EquipmentRoot.h"
#include "game/items/ItemInfoPopup.h"
#include "game/lobby/home/Lobby_Root.h"
#include "state/ClientGlobalData.h"
#include "ui/SoundManager.h"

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
    if (!ui) {
        return;
    }
    if (EquipmentRoot* page = ui->Find<EquipmentRoot>()) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayFx("FX_Equipment_Mounting.wav");
        }
        page->Setup();
        util::Show(page->_character, true);
        for (ItemInfoPopup* panel : {page->_leftPopup, page->_rightPopup}) {
            if (panel) {
                util::Show(panel->Owner(), false);
            }
        }
        page->_leftPopupState = false;
        page->_rightPopupState = false;
        if (MessageBoxToast* toast = ui->PushOverlay<MessageBoxToast>()) {
            toast->Setup("토스트_장비변경");
        }
        return;
    }
    if (ui->Find<Lobby_Root>() && message.SlotType == EquipmentSlotType::Season) {
        // The lobby has taken last season's piece off; the sentence is shown as given (no string-table row).
        if (MessageBoxConfirm* box = ui->PushPopup<MessageBoxConfirm>()) {
            box->Setup(MessageBoxConfirm::MessageBoxType::Ok,
                       "시즌이 변경되어 기존에 장비하고 있던 시즌장비가 해제되었습니다.");
        }
    }
}

void EquipmentCheckIsNew(Qorvel::LocalResponse::EquipmentCheckIsNew&, Qorvel::ProtocolEnum::ResultCode) {}

void UseItem(Qorvel::LocalResponse::UseItem&, Qorvel::ProtocolEnum::ResultCode) {}

void RegisterEquipmentHandlers(HandlerTable& table) {
    table.Add(&EquipmentSet);
    table.Add(&EquipmentCheckIsNew);
    table.Add(&UseItem);
}

} // namespace ReceivePacketHandler
