#pragma once
// The spot missions ("SpotMission.json"), each offered only inside its window.

#include "data/BaseTable.h"
#include "data/rows/MissionData.h"

#include <string_view>

class TableSpotMission final : public BaseTable<Qorvel::MissionData> {
public:
    // The first row whose Id equals `id` exactly; null when none does.
    const Qorvel::MissionData* Get(std::string_view id) const;
};
