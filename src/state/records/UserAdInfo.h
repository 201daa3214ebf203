#pragma once
// One advert-watch record of the player (one per advert id).

#include "engine/record/DateTime.h"
#include "engine/record/RecordInfo.h"
#include "state/records/DeviceClock.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Qorvel {

struct UserAdInfo {
    std::int64_t UserId = 0;
    std::string AdId; // a row of the advert table
    int Count = 0;    // times watched, compared with the advert row's AdvertisePickCount
    std::optional<engine::DateTime> Begin = DeviceUtcNow(); // carried, not read
};
QORVEL_RECORD_DECLARE(UserAdInfo)

} // namespace Qorvel
