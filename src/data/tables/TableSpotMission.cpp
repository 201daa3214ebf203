/*
 * Finds a mission by id alone; whether its window is open is not checked here.
 */
#include "data/tables/TableSpotMission.h"

#include <algorithm>

QORVEL_TABLE(TableSpotMission, 51, "SpotMission.json")

const Qorvel::MissionData* TableSpotMission::Get(std::string_view id) const {
    auto it = std::ranges::find(data, id, &Qorvel::MissionData::Id);
    return it == data.end() ? nullptr : &*it;
}
