#pragma once
// Questions several screens ask of the stored run and missions, and the upkeep of the mission list and
// the advert-watch records, all over the client state object. The lists returned are new lists; the
// records in them are the stored records themselves, valid until the state they live in is replaced.
// Main thread only.

#include "data/enums/QorvelEnums.h"
#include "data/rows/MissionData.h"
#include "state/records/MissionCategory.h"
#include "state/records/UserAdInfo.h"
#include "state/records/UserMission.h"

#include <map>
#include <memory>
#include <vector>

// The member queries themselves are declared on ClientGlobalData.

namespace util {

using MissionMap = std::map<Qorvel::MissionCategoryType, std::shared_ptr<Qorvel::MissionCategory>>;

// A fresh player mission of a mission row: Case = Id, Progress 0, InProgress, the row's GroupId.
Qorvel::UserMission ToUserMission(const Qorvel::MissionData& row);

// The state of a mission record: Completed once it has a clear time; otherwise Completeable when its
// Progress has reached GoalCount (for a Min statistic: is at or below it), else InProgress.
Qorvel::MissionStateType GetState(const Qorvel::UserMission& mission);

// One category per member of Qorvel::MissionCategoryType, each record with its State set, in input
// order: a spot mission into CommonMissions of its row's category only while open (start before now and
// now before end, both present), a daily, weekly or character mission into CommonMissions, a category
// mission into CategoryMissions. Records of no mission row are dropped ("check mission - <id>").
MissionMap ToMissionCategory(std::vector<Qorvel::UserMission> missions);

} // namespace util
