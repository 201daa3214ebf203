/*
 * Fetches a disassembly group by its file key and picks a row from it by reinforce level. The
 * level is used directly as a position, so the order of rows in the file decides the result.
 */
#include "data/tables/TableEquipmentDisassembleProb.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <string>

QORVEL_TABLE(TableEquipmentDisassembleProb, 6, "EquipmentDisassembleProb_.*.json")

namespace {
const engine::Logger tableLog{"table"};
}

const std::vector<Qorvel::EquipmentDisassembleProbData>*
TableEquipmentDisassembleProb::GetDisassembleData(int prob) const {
    return GetRowByKey("EquipmentDisassembleProb_" + std::to_string(prob));
}

const Qorvel::EquipmentDisassembleProbData* TableEquipmentDisassembleProb::GetDisassembleRow(int prob,
                                                                                             int level) const {
    const std::vector<Qorvel::EquipmentDisassembleProbData>* rows = GetDisassembleData(prob);
    if (!rows) {
        return nullptr;
    }
    // With 3 rows, levels 0 to 2 pass and 3 is refused; a group without rows refuses every level.
    // The sign is tested before the cast, which would turn a negative level into a huge position.
    if (level < 0 || static_cast<std::size_t>(level) >= rows->size()) {
        tableLog.Warning(fmt::format("데이터 없음: EquipmentDisassembleProb_{} [{}]", prob, level));
        return nullptr;
    }
    return &(*rows)[static_cast<std::size_t>(level)];
}
