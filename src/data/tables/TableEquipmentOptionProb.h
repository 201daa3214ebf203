#pragma once
// Option probability groups, one per "EquipmentOptionProb_" + n file.

#include "data/BaseTable.h"
#include "data/rows/EquipmentOptionProbData.h"

#include <vector>

class TableEquipmentOptionProb final : public BaseTableListDic<int, Qorvel::EquipmentOptionProbData> {
public:
    // The rows of "EquipmentOptionProb_" + id, in file order; null when no such file was loaded.
    const std::vector<Qorvel::EquipmentOptionProbData>* GetEquipmentOptionProb(int id) const;
};
