#pragma once
// One row of a "TranscendenceLevelSetting_" file: one transcendence step of a setting.

#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct TranscendenceLevelSettingData {
    int TranscendenceLevel = 0; // 1 for the first step
    int BasicPercent = 0;       // chance of reaching this step from the one below
    std::string Materials;      // item-form cell: price of transcending to this step
    int AddExp = 0;             // extra exp a piece at this step gives when consumed
    std::string AddMaterials;   // item-form cell: extra price for consuming a piece at this step
};
QORVEL_RECORD_DECLARE(TranscendenceLevelSettingData)

} // namespace Qorvel
