#include "game/characters/DictionaryRoot.h"

#include "game/lobby/LobbyCommon.h"

void DictionaryRoot::OnTop() {
    lobby::EnterLobbyState(Define::LobbyState::Dictionary);
}
