#pragma once
// The player's missions: one mission record as the server sends it, and the client's grouping of them by
// category (which does not travel).

#include "data/enums/GameEnums.h"
#include "engine/record/DateTime.h"
#include "engine/record/Record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Qorvel {

struct UserMission {
    std::int64_t UserId = 0;
    std::string Case; // the mission id, a row of a mission table
    std::int64_t Progress = 0;
    std::optional<engine::DateTime> ClearTime;
    std::optional<engine::DateTime> UpdateTime;
    engine::DateTime ExpireTime;
    MissionStateType State = MissionStateType::Completed; // recomputed on arrival
    int GroupId = 0;                                      // character group of a character mission
};
QORVEL_RECORD(UserMission, QORVEL_FIELD(UserId), QORVEL_FIELD(Case), QORVEL_FIELD(Progress), QORVEL_FIELD(ClearTime),
              QORVEL_FIELD(UpdateTime), QORVEL_FIELD(ExpireTime), QORVEL_FIELD(State), QORVEL_FIELD(GroupId))

// The missions of one category; both lists start empty (their assembly joins with the mission queries).
struct MissionCategory {
    std::vector<UserMission> CategoryMissions;
    std::vector<UserMission> CommonMissions;
};

} // namespace Qorvel
