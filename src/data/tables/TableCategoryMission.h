#pragma once
// The category missions ("CategoryMission.json").

#include "data/BaseTable.h"
#include "data/rows/MissionData.h"

#include <string_view>

class TableCategoryMission final : public BaseTable<Qorvel::MissionData> {
public:
    // The first row whose Id equals `id` exactly; null when none does.
    const Qorvel::MissionData* Get(std::string_view id) const;
};
