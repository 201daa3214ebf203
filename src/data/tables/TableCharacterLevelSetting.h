#pragma once
// Each character group's per-level stats and prices ("CharacterLevelSetting_<group>.json"), one row list per file.

#include "data/BaseTable.h"
#include "data/rows/CharacterData.h"

#include <string>
#include <vector>

class TableCharacterLevelSetting final : public BaseTableListDic<std::string, Qorvel::CharacterLevelSettingData> {
public:
    // The rows of the file key "CharacterLevelSetting_" + group, in file order; null when that file was not loaded.
    const std::vector<Qorvel::CharacterLevelSettingData>* GetCharacterLevelSetting(int group) const;
};
