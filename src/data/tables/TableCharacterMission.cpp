/*
 * Reaches missions in two ways: a group number becomes a file key for one keyed look-up, while a
 * mission id is searched for across the rows of the loaded files.
 */
#include "data/tables/TableCharacterMission.h"

#include <fmt/format.h>

QORVEL_TABLE(TableCharacterMission, 9, "CharacterMission_.*.json")

const std::vector<Qorvel::MissionData>* TableCharacterMission::GetCharacterMission(int group) const {
    return GetRowByKey(fmt::format("CharacterMission_{}", group));
}

const Qorvel::MissionData* TableCharacterMission::Get(std::string_view id) const {
    for (const Qorvel::MissionData* row : GetRows()) {
        if (row->Id == id) {
            return row;
        }
    }
    return nullptr;
}
