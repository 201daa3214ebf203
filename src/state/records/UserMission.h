#pragma once
// One mission of the player as the server sends it.

#include "data/enums/QorvelEnums.h"
#include "engine/record/DateTime.h"
#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Qorvel {

struct UserMission {
    std::int64_t UserId = 0;
    std::string Case; // the mission id, a row of a mission table
    std::int64_t Progress = 0;
    std::optional<engine::DateTime> ClearTime;            // when the reward was claimed
    std::optional<engine::DateTime> UpdateTime;           // last progress change
    engine::DateTime ExpireTime;                          // end of the mission period
    MissionStateType State = MissionStateType::Completed; // recomputed on arrival
    int GroupId = 0;                                      // character group of a character mission
};
QORVEL_RECORD_DECLARE(UserMission)

} // namespace Qorvel
