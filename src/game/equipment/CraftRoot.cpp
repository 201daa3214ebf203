#include "game/equipment/CraftRoot.h"

#include "game/lobby/LobbyCommon.h"

void CraftRoot::Setup() {}

void CraftRoot::OnTop() {
    lobby::EnterLobbyState(Define::LobbyState::Craft);
}
