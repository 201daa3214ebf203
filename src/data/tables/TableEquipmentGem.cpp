/*
 * Finds a gem kind by scanning the rows in file order and returns a pointer into the table,
 * logging a warning for an unknown id.
 */
#include "data/tables/TableEquipmentGem.h"

#include "engine/Log.h"

#include <fmt/format.h>

QORVEL_TABLE(TableEquipmentGem, 28, "EquipmentGem.json")

namespace {
const engine::Logger tableLog{"table"};
}

const Qorvel::EquipmentGemData* TableEquipmentGem::GetEquipmentGem(std::string_view id) const {
    for (const Qorvel::EquipmentGemData& row : data) {
        if (row.Id == id) {
            return &row;
        }
    }
    tableLog.Warning(fmt::format("데이터 없음: {}", id));
    return nullptr;
}
