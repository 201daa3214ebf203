#pragma once
// One row of "Craft_Group.json": one craft tab, open between its optional start and end moments.

#include "engine/record/DateTime.h"
#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Qorvel {

struct CraftGroupData {
    std::string GroupId;      // referred to by the recipes
    std::int32_t Order = 0;   // tab position, lower first
    std::int32_t IsEvent = 0; // 1 marks an event tab
    std::string Name;         // string-table key of the tab name
    // Dates without a zone are UTC. No start: open from the beginning; no end: never closes.
    std::optional<engine::DateTime> StartTime;
    std::optional<engine::DateTime> EndTime;
};
QORVEL_RECORD_DECLARE(CraftGroupData)

} // namespace Qorvel
