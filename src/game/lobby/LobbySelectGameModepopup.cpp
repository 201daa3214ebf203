/*
 * Runs as a coroutine that counts its run and ends without waiting.
 */
#include "game/lobby/LobbySelectGameModepopup.h"

engine::Routine LobbySelectGameModepopup::Setup() {
    ++SetupCount;
    co_return;
}
