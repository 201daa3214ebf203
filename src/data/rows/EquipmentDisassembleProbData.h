#pragma once
// One row of an "EquipmentDisassembleProb_" file: what a piece gives when disassembled. The rows of a
// group are in reinforce-level order, a piece of level L using the row at position L.

#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct EquipmentDisassembleProbData {
    int Id = 0;
    std::string RewardStr; // item-form cell
};
QORVEL_RECORD_DECLARE(EquipmentDisassembleProbData)

} // namespace Qorvel
