#pragma once
// Equipment-card groups, one per "EquipmentCard_PROB_" + n file.

#include "data/BaseTable.h"
#include "data/rows/RewardProbData.h"

#include <string>
#include <vector>

class TableEquipmentCardProb final : public BaseTableListDic<std::string, Qorvel::EquipmentCardProbData> {
public:
    // The rows of the file "EquipmentCard_PROB_" + index (decimal, no leading zeros), in file order; null, silently,
    // when no such file was loaded.
    const std::vector<Qorvel::EquipmentCardProbData>* GetEquipmentCardProb(int index) const;
};
