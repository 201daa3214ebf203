/*
 * Finds a buff's row by a scan in row order; a miss is logged on every call, so callers must
 * handle null.
 */
#include "data/tables/TableBuff.h"

#include "engine/Log.h"

#include <fmt/format.h>

QORVEL_TABLE(TableBuff, 14, "Buff.json")

const Qorvel::BuffData* TableBuff::GetBuff(Qorvel::BuffId buffID) const {
    for (const Qorvel::BuffData& row : data) {
        if (row.Id == buffID) {
            return &row;
        }
    }
    engine::Logger{"table"}.Warning(fmt::format("데이터 없음: {}", tabledetail::KeyText(buffID)));
    return nullptr;
}
