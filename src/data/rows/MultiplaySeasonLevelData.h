#pragma once
// One row of "MultiPlay_Season_Level.json": one season level, rows in ascending order of Exp. The
// four percentages are the share of each base stat kept in multiplayer games at the level.

#include "engine/record/RecordInfo.h"

#include <cstdint>

namespace Qorvel {

struct MultiplaySeasonLevelData {
    std::int32_t Level = 0;
    std::int32_t Exp = 0; // cumulative season exp at which the level starts
    std::int32_t Attack = 0;
    std::int32_t Defence = 0;
    std::int32_t Health = 0;
    std::int32_t Luck = 0;
};
QORVEL_RECORD_DECLARE(MultiplaySeasonLevelData)

} // namespace Qorvel
