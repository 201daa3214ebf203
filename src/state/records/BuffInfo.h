#pragma once
// One buff on a battle unit; the buff id travels by member name ("Power", "Weak").

#include "data/enums/QorvelEnums.h"
#include "engine/record/Record.h"

#include <string>

namespace Qorvel {

struct BuffInfo {
    Qorvel::BuffId BuffId = Qorvel::BuffId::None;
    int TurnCount = 0;        // turns left, also the stack value of stacking buffs
    bool isFirstTurn = false; // carried
    std::string AdditionalValue;
    std::string AdditionalValue2;
};
QORVEL_RECORD(BuffInfo, QORVEL_ENUM_FIELD(BuffId, Name), QORVEL_FIELD(TurnCount), QORVEL_FIELD(isFirstTurn),
              QORVEL_FIELD(AdditionalValue), QORVEL_FIELD(AdditionalValue2))

} // namespace Qorvel
