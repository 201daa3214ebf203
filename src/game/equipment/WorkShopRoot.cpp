#include "game/equipment/WorkShopRoot.h"

#include "game/lobby/home/LobbyCommon.h"
#include "state/records/UserEquipment.h"

void WorkShopRoot::Setup(const Qorvel::UserEquipment* equipment, LeftTabState tab) {
    (void)equipment;
    (void)tab;
}

void WorkShopRoot::OnTop() {
    lobby::EnterLobbyState(Define::LobbyState::WorkShop);
}
