/*
 * Adds one to a public counter on each Setup and resets nothing.
 */
#include "game/lobby/LobbyOptionPopup.h"

void LobbyOptionPopup::Setup() {
    ++SetupCount;
}
