/*
 * Stores the argument and counts the call, which tells a false argument from no call.
 */
#include "game/lobby/MissionMain.h"

void MissionMain::Setup(bool isCompleteMission) {
    ++SetupCount;
    LastIsCompleteMission = isCompleteMission;
}
