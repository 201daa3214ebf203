#pragma once
// Each character group's level track ("CharacterMission_<group>.json"), one row list per file: the
// n-th row of a group is the mission of character level n.

#include "data/BaseTable.h"
#include "data/rows/MissionData.h"

#include <string>
#include <string_view>
#include <vector>

class TableCharacterMission final : public BaseTableListDic<std::string, Qorvel::MissionData> {
public:
    // The rows of the file key "CharacterMission_" + group, in file order; null when it was not loaded.
    const std::vector<Qorvel::MissionData>* GetCharacterMission(int group) const;
    // The first row whose Id equals `id` exactly, files in the order they were loaded; null when none does.
    const Qorvel::MissionData* Get(std::string_view id) const;
};
