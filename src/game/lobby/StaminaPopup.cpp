/*
 * Each Setup raises a public counter by one; no offer is read.
 */
#include "game/lobby/StaminaPopup.h"

void StaminaPopup::Setup() {
    ++SetupCount;
}
