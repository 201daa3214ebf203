#pragma once
// Questions several screens ask of the stored run and missions, and the upkeep of the mission list and
// the advert-watch records, all over the client state object. The lists returned are new lists; the
// records in them are the stored records themselves, valid until the state they live in is replaced.
// Main thread only.

#include "data/enums/GameEnums.h"
#include "data/rows/MissionData.h"
#include "state/ClientGlobalData.h"
#include "state/records/MissionCategory.h"
#include "state/records/UserAdInfo.h"
#include "state/records/UserMission.h"

#include <map>
#include <memory>
#include <vector>

// The run's snacks a change action may offer: every snack whose row is not a season snack.
std::vector<const Qorvel::UserInstanceBuffInfo*> GetChangableInstanceBuffList(const ClientGlobalData& data);
// The run's snacks an upgrade action may offer: neither a season snack nor a bad one, not used up (a
// snack with a Reset rule and Count 0), and some snack row of the same kind has a higher Grade.
std::vector<const Qorvel::UserInstanceBuffInfo*> GetUpgradableInstanceBuffList(const ClientGlobalData& data);
// The run's snacks a remove action may offer: the same rule as the change list.
std::vector<const Qorvel::UserInstanceBuffInfo*> GetRemovableInstanceBuffList(const ClientGlobalData& data);
// The run's deck cards that may be removed, of one skill type or of any (SkillType::None): not granted
// by equipment, and without ImpossibleRemove in the expression of the grade the run's character gives.
// Snacks and cards whose row is missing (or whose grade is unknown) are never offered. No run: empty.
std::vector<const Qorvel::Skill_UserInfo*> GetRemoveCardList(const ClientGlobalData& data, Qorvel::SkillType skillType);

// Builds Missions from the master data: every character group's level missions (characters in table
// order), then the daily and weekly, category and spot missions, each as a fresh record in progress.
void CreateMission(ClientGlobalData& data);
// Merges missions from the server: each received record, sorted into its category, takes the place of
// the local record of the same Case and keeps that record's GroupId; the local lists keep their order
// and length, so a record with no local counterpart is left out. Nothing is merged into an empty map.
void AddMissions(ClientGlobalData& data, std::vector<Qorvel::UserMission> missions);
// The missions of the category whose reward can be claimed: CategoryMissions first, then CommonMissions.
std::vector<const Qorvel::UserMission*> GetUncompleteMissions(const ClientGlobalData& data,
                                                              Qorvel::MissionCategoryType type);
// Every mission of the category: CategoryMissions first, then CommonMissions.
std::vector<const Qorvel::UserMission*> GeteMissions(const ClientGlobalData& data, Qorvel::MissionCategoryType type);

// Replaces the advert-watch records with ads (AdList exists afterwards, empty for an empty list).
void RefreshAdList(ClientGlobalData& data, std::vector<Qorvel::UserAdInfo> ads);
// Updates advert-watch records by AdId: into an absent or empty list every record is appended; otherwise
// each received record replaces the first stored one with its AdId, and one with an unknown AdId is dropped.
void UpdateAdList(ClientGlobalData& data, std::vector<Qorvel::UserAdInfo> ads);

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
