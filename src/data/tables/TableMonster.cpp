/*
 * Searches the monsters by id in row order and returns the stored row, or logs the id and gives
 * null.
 */
#include "data/tables/TableMonster.h"

#include "engine/Log.h"

#include <fmt/format.h>

QORVEL_TABLE(TableMonster, 1, "Monster[_0-9]*.json")

const Qorvel::MonsterData* TableMonster::GetMonster(std::string_view Id) const {
    for (const Qorvel::MonsterData& row : data) {
        if (row.Id == Id) {
            return &row;
        }
    }
    engine::Logger{"table"}.Warning(fmt::format("데이터 없음: {}", Id));
    return nullptr;
}
