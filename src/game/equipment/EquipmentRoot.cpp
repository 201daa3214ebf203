#include "game/equipment/EquipmentRoot.h"

#include "app/Util.h"
#include "game/items/ItemInfoPopup.h"
#include "game/lobby/home/LobbyCommon.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"

void EquipmentRoot::DescribeBindings(engine::ViewBindings<EquipmentRoot>& b) {
    b.Bind(&EquipmentRoot::_character, "Character");
}

void EquipmentRoot::Setup() {
    refreshIsNewList.clear();
    const ClientGlobalData* data = ClientGlobalData::Instance();
    if (!data || !data->UserInfo) {
        return;
    }
    for (const Qorvel::UserEquipment& piece : data->UserInfo->UserEquipmentList) {
        if (piece.IsNew) {
            refreshIsNewList.push_back(piece.Seq);
        }
    }
}

void EquipmentRoot::RefreshSlots() {}

void EquipmentRoot::SetAddPopupMode() {
    util::Show(_character, false);
    for (ItemInfoPopup* panel : {_leftPopup, _rightPopup}) {
        if (panel) {
            util::Show(panel->Owner(), false);
        }
    }
}

void EquipmentRoot::OnTop() {
    lobby::EnterLobbyState(Define::LobbyState::Inventory);
}
