#pragma once
// Snack groups of stage rewards, one per "InstanceBuff_Prob_" + n file.

#include "data/BaseTable.h"
#include "data/rows/RewardProbData.h"

#include <string>
#include <vector>

class TableInstanceBuffProb final : public BaseTableListDic<std::string, Qorvel::InstanceBuffProbData> {
public:
    // The rows of the file "InstanceBuff_Prob_" + index (decimal, no leading zeros), in file order; null, silently,
    // when no such file was loaded.
    const std::vector<Qorvel::InstanceBuffProbData>* GetInstanceBuffProbList(int index) const;
};
