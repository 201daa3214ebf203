#pragma once
// The mission categories with their reset rules ("MissionCategory.json").

#include "data/BaseTable.h"
#include "data/rows/MissionData.h"

#include <string_view>

class TableMissionCategory final : public BaseTable<Qorvel::MissionCategoryData> {
public:
    // The first row whose Type is `type` (a Qorvel::MissionCategoryType value); null when none is.
    const Qorvel::MissionCategoryData* Get(int type) const;
    // The first row whose Id equals `id` exactly; null when none does.
    const Qorvel::MissionCategoryData* Get(std::string_view id) const;
};
