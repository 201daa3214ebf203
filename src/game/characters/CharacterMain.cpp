#include "game/characters/CharacterMain.h"

#include "game/lobby/home/LobbyCommon.h"

void CharacterMain::Setup(bool withThumbnail) {
    (void)withThumbnail;
}

void CharacterMain::OnTop() {
    lobby::EnterLobbyState(Define::LobbyState::Character);
}
