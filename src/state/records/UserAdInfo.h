#pragma once
// One advert-watch record of the player (one per advert id).
// To be completed: `Begin` defaults to nothing here; it is carried, not read.

#include "engine/record/DateTime.h"
#include "engine/record/Record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Qorvel {

struct UserAdInfo {
    std::int64_t UserId = 0;
    std::string AdId; // a row of the advert table
    int Count = 0;    // times watched
    std::optional<engine::DateTime> Begin;
};
QORVEL_RECORD(UserAdInfo, QORVEL_FIELD(UserId), QORVEL_FIELD(AdId), QORVEL_FIELD(Count), QORVEL_FIELD(Begin))

} // namespace Qorvel
