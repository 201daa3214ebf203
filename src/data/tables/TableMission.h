#pragma once
// The daily and weekly missions ("Mission.json").

#include "data/BaseTable.h"
#include "data/rows/MissionData.h"

#include <string_view>

class TableMission final : public BaseTable<Qorvel::MissionData> {
public:
    // The first row of "Mission.json" whose Id equals `id` exactly; null when none does.
    const Qorvel::MissionData* Get(std::string_view id) const;
    // The row a player mission stands for: the first hit of this table, then the loaded
    // TableCategoryMission, TableCharacterMission and TableSpotMission; null when none holds `id`.
    const Qorvel::MissionData* GetAllMission(std::string_view id) const;
};
