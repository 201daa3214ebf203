#pragma once
// One row of an "EquipmentOptionProb_" file: an option id and its probability value.

#include "engine/record/RecordInfo.h"

namespace Qorvel {

struct EquipmentOptionProbData {
    int Id = 0;
    int Prob = 0;
};
QORVEL_RECORD_DECLARE(EquipmentOptionProbData)

} // namespace Qorvel
