/*
 * Finds a category by type number or by id text, the argument choosing the overload.
 */
#include "data/tables/TableMissionCategory.h"

#include <algorithm>

QORVEL_TABLE(TableMissionCategory, 53, "MissionCategory.json")

const Qorvel::MissionCategoryData* TableMissionCategory::Get(int type) const {
    // The row's enum is cast rather than the argument, so a number that no row has simply gives
    // null.
    auto it = std::ranges::find_if(
        data, [type](const Qorvel::MissionCategoryData& row) { return static_cast<int>(row.Type) == type; });
    return it == data.end() ? nullptr : &*it;
}

const Qorvel::MissionCategoryData* TableMissionCategory::Get(std::string_view id) const {
    auto it = std::ranges::find(data, id, &Qorvel::MissionCategoryData::Id);
    return it == data.end() ? nullptr : &*it;
}
