#pragma once
// One row of "EquipmentSetLimitLevelSetting.json": the character level from which a grade gives its full stat.

#include "engine/record/RecordInfo.h"

namespace Qorvel {

struct EquipmentSetLimitLevelSettingData {
    int Id = 0;
    int Grade = 0; // an EquipmentGrade value as a number
    int LimitCharacterLevel = 0;
    int StatPenalty = 0; // percent of the stat lost below LimitCharacterLevel
};
QORVEL_RECORD_DECLARE(EquipmentSetLimitLevelSettingData)

} // namespace Qorvel
