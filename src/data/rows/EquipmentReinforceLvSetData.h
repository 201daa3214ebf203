#pragma once
// One row of an "EquipmentSetting_" file: one reinforce level of a setting, rows in ascending level
// order starting at level 1.

#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct EquipmentReinforceLvSetData {
    int EnchantLevel = 0;
    int AtkStat = 0;
    int DefStat = 0;
    int HpStat = 0;
    int LckStat = 0;
    int NeedExp = 0;       // cumulative exp at which this level passes to the next row's
    int AddExp = 0;        // exp a piece of this level gives when consumed
    std::string Materials; // item-form cell: the reinforcement price
};
QORVEL_RECORD_DECLARE(EquipmentReinforceLvSetData)

} // namespace Qorvel
