#pragma once
// The craft tabs, from "Craft_Group.json"; each opens and closes at its optional UTC moments. A date
// cell that is not a date fails the whole file (it then adds no groups).

#include "data/BaseTable.h"
#include "data/rows/CraftGroupData.h"

#include <cstdint>
#include <string_view>
#include <vector>

class TableCraftGroup final : public BaseTable<Qorvel::CraftGroupData> {
public:
    // The first row, in file order, whose GroupId is `id` exactly; null when none.
    const Qorvel::CraftGroupData* Get(std::string_view id) const;

    // The groups open at `nowUnixSeconds` (server Unix seconds), in ascending Order, equal Orders in
    // file order. Both bounds count as open: a group is listed from its StartTime second up to and
    // including its EndTime second; a missing bound does not limit it. A new list each call.
    std::vector<const Qorvel::CraftGroupData*> GetGroupList(std::int64_t nowUnixSeconds) const;
    // The same at the server clock's now (TimeManager::GetCurrntUTCTime).
    std::vector<const Qorvel::CraftGroupData*> GetGroupList() const;

    // Whether the group is open at that second, by the rule of GetGroupList.
    static bool IsOpen(const Qorvel::CraftGroupData& group, std::int64_t nowUnixSeconds);
};
