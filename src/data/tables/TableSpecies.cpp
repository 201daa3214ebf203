/*
 * Finds a species by walking the rows and comparing Type. The yes-or-no query uses the same walk,
 * so both agree on a match.
 */
#include "data/tables/TableSpecies.h"

QORVEL_TABLE(TableSpecies, 27, "Species.json")

const Qorvel::SpeciesData* TableSpecies::GetSpeciesData(std::string_view type) const {
    for (const Qorvel::SpeciesData& row : data) {
        if (row.Type == type) {
            return &row;
        }
    }
    return nullptr;
}

bool TableSpecies::IsContainSpecies(std::string_view type) const {
    return GetSpeciesData(type) != nullptr;
}
