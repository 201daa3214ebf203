/*
 * Two front-to-back searches over the same rows, by id or by grade and kind, which warn through
 * one shared logger only after the whole table gave no match.
 */
#include "data/tables/TableInstanceBuff.h"

#include "engine/Log.h"

#include <fmt/format.h>

QORVEL_TABLE(TableInstanceBuff, 39, "InstanceBuff.json")

namespace {
const engine::Logger TableLog{"table"};
} // namespace

const Qorvel::InstanceBuffData* TableInstanceBuff::GetInstanceBuff(std::string_view Id) const {
    for (const Qorvel::InstanceBuffData& row : data) {
        if (row.Id == Id) {
            return &row;
        }
    }
    TableLog.Warning(fmt::format("데이터 없음: {}", Id));
    return nullptr;
}

const Qorvel::InstanceBuffData* TableInstanceBuff::GetInstanceBuff(int grade, int buffType) const {
    for (const Qorvel::InstanceBuffData& row : data) {
        // Both numbers must match in one row; a later row with the same pair is not reached.
        if (row.Grade == grade && row.InstanceBuffType == buffType) {
            return &row;
        }
    }
    TableLog.Warning(fmt::format("데이터 없음: {}{}", grade, buffType));
    return nullptr;
}
