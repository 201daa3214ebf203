#pragma once
// The event level weights, one row list per file "Event_LevelInfo_<n>.json" (a file
// "Event_LevelInfo.json" is held under its own key, without a number).

#include "data/BaseTable.h"
#include "data/rows/EventData.h"

#include <cstdint>
#include <string>
#include <vector>

class TableEventLevelInfo final : public BaseTableListDic<std::string, Qorvel::EventLevelInfoData> {
public:
    // The rows of "Event_LevelInfo_<index>", the table's own list; null when that file was not loaded.
    const std::vector<Qorvel::EventLevelInfoData>* GetEventLevelInfo(std::int32_t index) const;
    // A copy of the rows of that file whose level lies in [minLevel, maxLevel], in file order; empty
    // when the file was not loaded.
    std::vector<Qorvel::EventLevelInfoData> GetMatchEventLevelInfo(std::int32_t index, std::int32_t minLevel,
                                                                   std::int32_t maxLevel) const;
};
