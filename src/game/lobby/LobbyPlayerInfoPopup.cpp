/*
 * Setup raises a public counter by one and touches no view part.
 */
#include "game/lobby/LobbyPlayerInfoPopup.h"

void LobbyPlayerInfoPopup::Setup() {
    ++SetupCount;
}
