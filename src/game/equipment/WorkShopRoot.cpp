#include "game/equipment/WorkShopRoot.h"

#include "game/lobby/LobbyCommon.h"

void WorkShopRoot::Setup(const Qorvel::UserEquipment* equipment, LeftTabState tab) {
    ++SetupCount;
    LastEquipmentSeq = equipment ? equipment->Seq : -1;
    LastTab = tab;
}

void WorkShopRoot::OnTop() {
    lobby::EnterLobbyState(Define::LobbyState::WorkShop);
}
