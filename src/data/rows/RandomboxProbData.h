#pragma once
// One row of "Randombox_Prob.json": one possible content of a random box.

#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <string>

namespace Qorvel {

struct RandomboxProbData {
    std::string ID;        // the random box the row belongs to
    std::string Reward;    // item-form cell: what the box may yield
    std::int32_t Prob = 0; // applied by the server
};
QORVEL_RECORD_DECLARE(RandomboxProbData)

} // namespace Qorvel
