/*
 * Collects one group's battle pass rows as pointers into the table, ordered by level.
 */
#include "data/tables/TableBattlePassReward.h"

#include <algorithm>

QORVEL_TABLE(TableBattlePassReward, 68, "BattlePassReward.json")

std::vector<const Qorvel::BattlePassRewardData*> TableBattlePassReward::GetBattlePassRewardList(int groupId) const {
    std::vector<const Qorvel::BattlePassRewardData*> rows;
    for (const Qorvel::BattlePassRewardData& row : data) {
        if (row.PassGroupId == groupId) {
            rows.push_back(&row);
        }
    }
    // Only the pointers are sorted, so the table keeps its own order; levels 2, 1, 2 come out as
    // 1, 2, 2.
    std::ranges::stable_sort(rows, {}, &Qorvel::BattlePassRewardData::Level);
    return rows;
}
