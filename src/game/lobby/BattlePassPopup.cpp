/*
 * Counts Setup calls per popup; a copied popup starts again at zero.
 */
#include "game/lobby/BattlePassPopup.h"

void BattlePassPopup::Setup() {
    ++SetupCount;
}
