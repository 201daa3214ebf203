#pragma once
// One row of "Common_MultiPlay_Info.json": one multiplayer season, rows in ascending order of start.
// Season times carry no zone and compare with the server clock's date value as they stand (UTC).

#include "engine/record/DateTime.h"
#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <string>

namespace Qorvel {

struct CommonMultiPlayInfoData {
    std::int32_t Id = 0;              // season id, the index key; the next season is Id + 1
    std::string SeasonCook;           // snack id of the season's snack
    std::int32_t ChapterID = 0;       // chapter of the season
    std::int32_t MatchingTime = 0;    // matching wait in seconds
    std::int32_t PlayTime = 0;        // applied by the server
    engine::DateTime SeasonStartTime; // first moment of the season
    engine::DateTime SeasonEndTime;   // the season ends here; countdowns run to it
    std::int32_t MatchingCount = 0;   // applied by the server
};
QORVEL_RECORD_DECLARE(CommonMultiPlayInfoData)

} // namespace Qorvel
