/*
 * Finds missions by id, in this table alone or across four tables in a fixed order. The wider
 * search asks the next table only after a miss, so an id held by several resolves to the earliest.
 */
#include "data/tables/TableMission.h"

#include "data/tables/TableCategoryMission.h"
#include "data/tables/TableCharacterMission.h"
#include "data/tables/TableSpotMission.h"

#include <algorithm>

QORVEL_TABLE(TableMission, 49, "Mission.json")

const Qorvel::MissionData* TableMission::Get(std::string_view id) const {
    auto it = std::ranges::find(data, id, &Qorvel::MissionData::Id);
    return it == data.end() ? nullptr : &*it;
}

const Qorvel::MissionData* TableMission::GetAllMission(std::string_view id) const {
    if (const Qorvel::MissionData* row = Get(id)) {
        return row;
    }
    // A null from Table::Get skips that table and the search goes on with the next.
    if (const TableCategoryMission* category = Table::Get<TableCategoryMission>()) {
        if (const Qorvel::MissionData* row = category->Get(id)) {
            return row;
        }
    }
    if (const TableCharacterMission* character = Table::Get<TableCharacterMission>()) {
        if (const Qorvel::MissionData* row = character->Get(id)) {
            return row;
        }
    }
    if (const TableSpotMission* spot = Table::Get<TableSpotMission>()) {
        return spot->Get(id);
    }
    return nullptr;
}
