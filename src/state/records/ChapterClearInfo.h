#pragma once
// A chapter the player has cleared.

#include "engine/record/Record.h"

namespace Qorvel {

struct ChapterClearInfo {
    int Id = 0;
    bool isClear = false;
    int Score = 0; // carried, not used
};
QORVEL_RECORD(ChapterClearInfo, QORVEL_FIELD(Id), QORVEL_FIELD(isClear), QORVEL_FIELD(Score))

} // namespace Qorvel
