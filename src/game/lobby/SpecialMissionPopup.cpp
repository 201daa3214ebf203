/*
 * Setup adds one to a public counter and does nothing else.
 */
#include "game/lobby/SpecialMissionPopup.h"

void SpecialMissionPopup::Setup() {
    ++SetupCount;
}
