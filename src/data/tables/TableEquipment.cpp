/*
 * Finds equipment by id or by season with linear scans that return pointers into the table. An
 * unknown id is logged as missing data, whereas a season without equipment is an ordinary answer
 * and stays silent.
 */
#include "data/tables/TableEquipment.h"

#include "engine/Log.h"

#include <fmt/format.h>

QORVEL_TABLE(TableEquipment, 26, "Equipment.json")

namespace {
const engine::Logger tableLog{"table"};
}

const Qorvel::EquipmentData* TableEquipment::GetEquipment(std::string_view id) const {
    for (const Qorvel::EquipmentData& row : data) {
        if (row.Id == id) {
            return &row;
        }
    }
    tableLog.Warning(fmt::format("데이터 없음: {}", id));
    return nullptr;
}

const Qorvel::EquipmentData* TableEquipment::GetSeasonEquipment(int seasonId) const {
    for (const Qorvel::EquipmentData& row : data) {
        if (row.Season == seasonId) {
            return &row;
        }
    }
    return nullptr;
}
