#pragma once
// The multiplayer matching setting row. No table loads it; the server applies these values.

#include "engine/record/RecordInfo.h"

#include <cstdint>

namespace Qorvel {

struct MultiPlayMatchingSetting {
    std::int32_t DefaultScore = 0;
    std::int32_t ResetValue = 0;
    std::int32_t Up = 0;
    std::int32_t Down = 0;
};
QORVEL_RECORD_DECLARE(MultiPlayMatchingSetting)

} // namespace Qorvel
