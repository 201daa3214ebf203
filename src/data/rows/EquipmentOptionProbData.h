#pragma once
// One row of an "EquipmentOptionProb_" file: an option id and its probability value.

#include "engine/record/Record.h"

namespace Qorvel {

struct EquipmentOptionProbData {
    int Id = 0;
    int Prob = 0;
};
QORVEL_RECORD(EquipmentOptionProbData, QORVEL_FIELD(Id), QORVEL_FIELD(Prob))

} // namespace Qorvel
