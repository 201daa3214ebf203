#pragma once
// Disassembly groups, one per "EquipmentDisassembleProb_" + n file, rows in reinforce-level order.

#include "data/BaseTable.h"
#include "data/rows/EquipmentDisassembleProbData.h"

#include <vector>

class TableEquipmentDisassembleProb final : public BaseTableListDic<std::string, Qorvel::EquipmentDisassembleProbData> {
public:
    // The rows of "EquipmentDisassembleProb_" + prob, in file order; null when no such file was loaded.
    const std::vector<Qorvel::EquipmentDisassembleProbData>* GetDisassembleData(int prob) const;

    // The row a piece of reinforce level `level` previews: position `level` (not level - 1) of the group.
    // Null for a group with no file, silently; null and a "데이터 없음: " warning for a level outside the rows.
    const Qorvel::EquipmentDisassembleProbData* GetDisassembleRow(int prob, int level) const;
};
