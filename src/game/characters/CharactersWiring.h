#pragma once
// The characters' part of the game's wiring: the character page and its popups as view classes, the reply of
// "character/change-character", and the templates the lobby preloads for them.

#include "net/ReceivePacketHandler.h"

#include <string>
#include <vector>

namespace ReceivePacketHandler {
void RegisterCharacterHandlers(HandlerTable& table);
} // namespace ReceivePacketHandler

// The view templates of the character page, its strips and popups (the card views and the purchase box are the
// lobby's own).
const std::vector<std::string>& CharacterTemplateKeys();
// Registers the view classes and component readers of the character page and its popups. Idempotent.
void RegisterCharacterViews();
// Views, the reply handler and the lobby's preload list.
void InstallCharacters();
