#pragma once
// The client's grouping of the player's missions by category; it does not travel.

#include "state/records/UserMission.h"

#include <vector>

namespace Qorvel {

// Both lists start empty.
struct MissionCategory {
    std::vector<UserMission> CategoryMissions;
    std::vector<UserMission> CommonMissions;
};

} // namespace Qorvel
