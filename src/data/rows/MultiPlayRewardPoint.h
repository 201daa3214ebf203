#pragma once
// One row of "MultiPlay_Reward_Point.json": the points for a finishing place in a race.

#include "engine/record/RecordInfo.h"

#include <cstdint>

namespace Qorvel {

struct MultiPlayRewardPoint {
    std::int32_t Ranking = 0;
    std::int32_t Point = 0;
};
QORVEL_RECORD_DECLARE(MultiPlayRewardPoint)

} // namespace Qorvel
