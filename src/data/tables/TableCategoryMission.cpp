/*
 * Finds a category mission by comparing Ids row by row; the result points into the table.
 */
#include "data/tables/TableCategoryMission.h"

#include <algorithm>

QORVEL_TABLE(TableCategoryMission, 52, "CategoryMission.json")

const Qorvel::MissionData* TableCategoryMission::Get(std::string_view id) const {
    auto it = std::ranges::find(data, id, &Qorvel::MissionData::Id);
    return it == data.end() ? nullptr : &*it;
}
