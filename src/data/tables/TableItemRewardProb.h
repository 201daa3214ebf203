#pragma once
// Item-reward groups of stages, one per "Item_Reward_PROB_" + n file.

#include "data/BaseTable.h"
#include "data/rows/RewardProbData.h"

#include <string>
#include <vector>

class TableItemRewardProb final : public BaseTableListDic<std::string, Qorvel::ItemRewardProbData> {
public:
    // The rows of the file "Item_Reward_PROB_" + index (decimal, no leading zeros), in file order; null, silently, when
    // no such file was loaded.
    const std::vector<Qorvel::ItemRewardProbData>* GetStageProb(int index) const;
};
