#include "game/characters/DictionaryRoot.h"

#include "game/lobby/home/LobbyCommon.h"

void DictionaryRoot::OnTop() {
    lobby::EnterLobbyState(Define::LobbyState::Dictionary);
}
