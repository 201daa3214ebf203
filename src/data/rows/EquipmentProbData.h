#pragma once
// One row of an "Equipment_Prob_" file (one equipment draw group per file).

#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct EquipmentProbData {
    int Id = 0;
    std::string EquipmentID;
    int Price = 0;
    int Prob = 0; // weight in the draw
};
QORVEL_RECORD_DECLARE(EquipmentProbData)

} // namespace Qorvel
