/*
 * Turns an experience total into a user level and finds a level's row. The level walk stops at the
 * first match, so it depends on the rows' ascending Exp.
 */
#include "data/tables/TableUserLevel.h"

#include "engine/Log.h"

#include <algorithm>

QORVEL_TABLE(TableUserLevel, 69, "UserLevel.json")

namespace {
const engine::Logger TableLog{"table"};
}

int TableUserLevel::GetUserLevel(int experience) const {
    if (data.empty()) {
        TableLog.Warning("UserLevel : no row; the user level is 0");
        return 0;
    }
    for (const Qorvel::UserLevelData& row : data) {
        // With Exp 100 for level 1 and 300 for level 2, experience 99 gives 1 and 100 gives 2; 300
        // passes both rows and takes the last level, 2.
        if (row.Exp > experience) {
            return row.Level;
        }
    }
    return data.back().Level;
}

const Qorvel::UserLevelData* TableUserLevel::GetUserLevelData(int level) const {
    auto it = std::ranges::find(data, level, &Qorvel::UserLevelData::Level);
    return it == data.end() ? nullptr : &*it;
}
