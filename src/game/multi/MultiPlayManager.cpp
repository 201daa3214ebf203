#include "game/multi/MultiPlayManager.h"

void MultiPlayManager::ResetMultiMode() {
    CurrentMultiGameInfo.reset();
    MatchingMultiModeSlotIndex = -1;
}
