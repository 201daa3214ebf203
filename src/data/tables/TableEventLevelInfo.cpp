/*
 * Fetches a level list by file number and copies out the rows in a level range, so the filtered
 * result does not depend on the table's own list.
 */
#include "data/tables/TableEventLevelInfo.h"

#include <fmt/format.h>

QORVEL_TABLE(TableEventLevelInfo, 34, "Event_LevelInfo[_0-9]*.json")

const std::vector<Qorvel::EventLevelInfoData>* TableEventLevelInfo::GetEventLevelInfo(std::int32_t index) const {
    return GetRowByKey(fmt::format("Event_LevelInfo_{}", index));
}

std::vector<Qorvel::EventLevelInfoData>
TableEventLevelInfo::GetMatchEventLevelInfo(std::int32_t index, std::int32_t minLevel, std::int32_t maxLevel) const {
    std::vector<Qorvel::EventLevelInfoData> matches;
    if (const std::vector<Qorvel::EventLevelInfoData>* rows = GetEventLevelInfo(index)) {
        for (const Qorvel::EventLevelInfoData& row : *rows) {
            // Both bounds count: 3 to 5 keeps 3, 4 and 5, while a minimum above the maximum keeps
            // nothing.
            if (row.EventLevel >= minLevel && row.EventLevel <= maxLevel) {
                matches.push_back(row);
            }
        }
    }
    return matches;
}
