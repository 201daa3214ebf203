#pragma once
// One buff on a battle unit; the buff id travels by member name ("Power", "Weak").

#include "data/enums/QorvelEnums.h"
#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct BuffInfo {
    Qorvel::BuffId BuffId = Qorvel::BuffId::None;
    int TurnCount = 0;        // turns left, also the stack value of stacking buffs
    bool isFirstTurn = false; // carried
    std::string AdditionalValue;
    std::string AdditionalValue2;
};
QORVEL_RECORD_DECLARE(BuffInfo)

} // namespace Qorvel
