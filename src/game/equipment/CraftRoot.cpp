#include "game/equipment/CraftRoot.h"

#include "game/lobby/home/LobbyCommon.h"

void CraftRoot::Setup() {}

void CraftRoot::OnTop() {
    lobby::EnterLobbyState(Define::LobbyState::Craft);
}
