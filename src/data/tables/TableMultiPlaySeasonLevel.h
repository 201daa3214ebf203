#pragma once
// The season levels, from "MultiPlay_Season_Level.json", rows in ascending order of Exp.

#include "data/BaseTable.h"
#include "data/rows/MultiplaySeasonLevelData.h"

#include <cstdint>

class TableMultiPlaySeasonLevel final : public BaseTable<Qorvel::MultiplaySeasonLevelData> {
public:
    // The first row, in file order, of that level; null, silently, when none.
    const Qorvel::MultiplaySeasonLevelData* GetFromLevel(std::int32_t level) const;
    // The level reached with `exp`: the first row i with Exp <= exp that is the last row or whose next
    // row's Exp is above exp. Exp at or above the last row's gives the last row; exp below the first
    // row's gives null.
    const Qorvel::MultiplaySeasonLevelData* GetFromExp(std::int32_t exp) const;
};
