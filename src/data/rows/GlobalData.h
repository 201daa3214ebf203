#pragma once
// One row of "GlobalData.json": an integer tuning value by its Qorvel::Global_Data number.

#include "engine/record/Record.h"

namespace Qorvel {

struct GlobalData {
    int Id = 0; // a Qorvel::Global_Data value
    int Value = 0;
};
QORVEL_RECORD(GlobalData, QORVEL_FIELD(Id), QORVEL_FIELD(Value))

} // namespace Qorvel
