/*
 * Finds a grade's level limit and reduces a stat for characters below it; the lookup's null may go
 * straight into the calculation.
 */
#include "data/tables/TableEquipmentSetLimitLevelSetting.h"

QORVEL_TABLE(TableEquipmentSetLimitLevelSetting, 15, "EquipmentSetLimitLevelSetting.json")

const Qorvel::EquipmentSetLimitLevelSettingData* TableEquipmentSetLimitLevelSetting::GetSetLimitData(int grade) const {
    for (const Qorvel::EquipmentSetLimitLevelSettingData& row : data) {
        if (row.Grade == grade) {
            return &row;
        }
    }
    return nullptr;
}

int TableEquipmentSetLimitLevelSetting::LimitedStat(const Qorvel::EquipmentSetLimitLevelSettingData* row,
                                                    int characterLevel, int stat) {
    // Reaching the limit is enough: with limit 20 and penalty 30, level 19 turns 55 into 38 (3850
    // / 100), level 20 keeps 55.
    if (!row || characterLevel >= row->LimitCharacterLevel) {
        return stat;
    }
    // Wide arithmetic: a large stat times the percentage must not overflow.
    return static_cast<int>(static_cast<long long>(100 - row->StatPenalty) * stat / 100);
}
