/*
 * Stores the category as given, with no range check; it starts at -1.
 */
#include "game/lobby/ShopRoot.h"

void ShopRoot::Setup(int category) {
    ++SetupCount;
    LastCategory = category;
}
