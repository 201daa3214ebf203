/*
 * Searches the reward rows for a finishing place; the rows need no order, since each place is
 * compared for equality.
 */
#include "data/tables/TableMultiPlayRewardPoint.h"

#include "engine/Log.h"

#include <fmt/format.h>

QORVEL_TABLE(TableMultiPlayRewardPoint, 46, "MultiPlay_Reward_Point.json")

namespace {
const engine::Logger tableLog{"table"};
}

const Qorvel::MultiPlayRewardPoint* TableMultiPlayRewardPoint::GetMultiPlayRewardPoint(std::int32_t ranking) const {
    for (const Qorvel::MultiPlayRewardPoint& row : data) {
        if (row.Ranking == ranking) {
            return &row;
        }
    }
    // Reached only after the whole table was scanned without a match.
    tableLog.Warning(fmt::format("데이터 없음: {}", ranking));
    return nullptr;
}
