#pragma once
// Mission definitions: one row type for the daily and weekly missions ("Mission.json"), the
// category missions ("CategoryMission.json"), the spot missions ("SpotMission.json") and each
// character group's level track ("CharacterMission_<group>.json"); and the mission categories
// ("MissionCategory.json").

#include "data/enums/QorvelEnums.h"
#include "engine/record/DateTime.h"
#include "engine/record/RecordInfo.h"

#include <optional>
#include <string>

namespace Qorvel {

struct MissionData {
    std::string Id;   // a player mission's case
    std::string Name; // string-table key of the title
    std::string Desc; // string-table key of a format text; {0} is GoalCount
    StatisticType Goal{};
    MissionCategoryType Category{};
    std::string Reset = "없음";
    int GoalCount = 0;
    std::string Identity;
    std::string Precedence;
    std::string Reward; // item forms
    int CompletePoint = 0;
    // A spot mission's window. Absent columns leave it open at both ends; JSON null leaves no bound,
    // and a mission without both bounds is never offered.
    std::optional<engine::DateTime> StartTime = engine::DateTime::MinValue();
    std::optional<engine::DateTime> EndTime = engine::DateTime::MaxValue();
    int GroupId = 0;
    int UnlockUserLevel = 0; // daily and weekly lists show the mission from this user level on
    bool C_value = false;    // done-or-not: progress shows 0/1 or 1/1
};
QORVEL_RECORD_DECLARE(MissionData)

struct MissionCategoryData {
    std::string Id;
    MissionCategoryType Type{};
    std::string Reset; // the category's reset rule
};
QORVEL_RECORD_DECLARE(MissionCategoryData)

// A row shape no table loads: the category missions are MissionData rows.
struct CategoryMissionData {
    std::string Id;
    std::string Name;
    std::string Desc;
    MissionCategoryType Category{};
    double Percent = 0;
    std::string Reward;
};
QORVEL_RECORD_DECLARE(CategoryMissionData)

} // namespace Qorvel
