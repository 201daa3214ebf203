#pragma once
// One row of "GlobalData.json": an integer tuning value by its Qorvel::Global_Data number.

#include "engine/record/RecordInfo.h"

namespace Qorvel {

struct GlobalData {
    int Id = 0; // a Qorvel::Global_Data value
    int Value = 0;
};
QORVEL_RECORD_DECLARE(GlobalData)

} // namespace Qorvel
