#pragma once
// A rift reward probability row. No table loads it; the server applies these values.

#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <string>

namespace Qorvel {

struct RiftRewardProb {
    std::int32_t Id = 0;
    std::string Reward;
    std::int32_t Prob = 0;
};
QORVEL_RECORD_DECLARE(RiftRewardProb)

} // namespace Qorvel
