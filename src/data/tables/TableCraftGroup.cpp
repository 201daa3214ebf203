/*
 * Decides which craft tabs are open at a given second and lists them in display order.
 * GetGroupList filters the rows through IsOpen and then sorts; the overload without a time
 * supplies the server clock. The lists hold pointers into the table's rows, not copies.
 */
#include "data/tables/TableCraftGroup.h"

#include "ui/TimeManager.h"

#include <algorithm>

QORVEL_TABLE(TableCraftGroup, 64, "Craft_Group.json")

const Qorvel::CraftGroupData* TableCraftGroup::Get(std::string_view id) const {
    for (const Qorvel::CraftGroupData& row : data) {
        if (row.GroupId == id) {
            return &row;
        }
    }
    return nullptr;
}

bool TableCraftGroup::IsOpen(const Qorvel::CraftGroupData& group, std::int64_t nowUnixSeconds) {
    // Whole seconds: a start written with a fraction opens at its second.
    if (group.StartTime && TimeManager::ToUTCTime(*group.StartTime) > nowUnixSeconds) {
        return false;
    }
    // The strict comparison keeps the end second open: with an end of 100, the group is open at
    // 100 and closed at 101.
    if (group.EndTime && TimeManager::ToUTCTime(*group.EndTime) < nowUnixSeconds) {
        return false;
    }
    return true;
}

std::vector<const Qorvel::CraftGroupData*> TableCraftGroup::GetGroupList(std::int64_t nowUnixSeconds) const {
    std::vector<const Qorvel::CraftGroupData*> groups;
    for (const Qorvel::CraftGroupData& row : data) {
        if (IsOpen(row, nowUnixSeconds)) {
            groups.push_back(&row);
        }
    }
    // The sort must be stable, because a plain sort could swap tabs of equal Order.
    std::stable_sort(
        groups.begin(), groups.end(),
        [](const Qorvel::CraftGroupData* a, const Qorvel::CraftGroupData* b) { return a->Order < b->Order; });
    return groups;
}

std::vector<const Qorvel::CraftGroupData*> TableCraftGroup::GetGroupList() const {
    return GetGroupList(TimeManager::GetCurrntUTCTime());
}
