#pragma once
// A chapter the player has cleared.

#include "engine/record/RecordInfo.h"

namespace Qorvel {

struct ChapterClearInfo {
    int Id = 0;
    bool isClear = false;
    int Score = 0; // carried, not used
};
QORVEL_RECORD_DECLARE(ChapterClearInfo)

} // namespace Qorvel
