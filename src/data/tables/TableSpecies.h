#pragma once
// The species table ("Species.json"): species type texts and their name keys.

#include "data/BaseTable.h"
#include "data/rows/MonsterData.h"

#include <string>
#include <string_view>

class TableSpecies final : public BaseTableDic<std::string, Qorvel::SpeciesData> {
public:
    // The first row whose Type is `type`; null, quietly, when none is.
    const Qorvel::SpeciesData* GetSpeciesData(std::string_view type) const;
    // Whether any row's Type is `type`.
    bool IsContainSpecies(std::string_view type) const;
};
