#pragma once
// Per equipment grade, the character level from which a piece gives its full stat, from
// "EquipmentSetLimitLevelSetting.json".

#include "data/BaseTable.h"
#include "data/rows/EquipmentSetLimitLevelSettingData.h"

class TableEquipmentSetLimitLevelSetting final : public BaseTableDic<int, Qorvel::EquipmentSetLimitLevelSettingData> {
public:
    // The first row, in file order, whose Grade is `grade`; null, silently, otherwise.
    const Qorvel::EquipmentSetLimitLevelSettingData* GetSetLimitData(int grade) const;

    // What a piece's `stat` gives to a character of `characterLevel`: (100 - StatPenalty) * stat / 100
    // (truncating) below the row's LimitCharacterLevel, else stat; stat unchanged without a row.
    static int LimitedStat(const Qorvel::EquipmentSetLimitLevelSettingData* row, int characterLevel, int stat);
};
