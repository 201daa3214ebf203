#pragma once
// One row of "Common_Rift_Info.json": one grade of the rift ladder.

#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <string>

namespace Qorvel {

struct CommonRiftInfo {
    std::int32_t Grade = 0;
    std::string Exp;              // design note
    std::int32_t NextPoint = 0;   // points needed at this grade to step up
    std::int32_t ChapterID = 0;   // chapter raced at this grade
    std::string RewardView;       // view-form cell: the rewards shown for the grade
    std::string RewardProbNumber; // ";"-separated list, not shown
};
QORVEL_RECORD_DECLARE(CommonRiftInfo)

} // namespace Qorvel
