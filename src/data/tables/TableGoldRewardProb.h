#pragma once
// Badge-amount groups of stage rewards, one per "Gold_Reward_PROB_" + n file.

#include "data/BaseTable.h"
#include "data/rows/RewardProbData.h"

#include <string>
#include <vector>

class TableGoldRewardProb final : public BaseTableListDic<std::string, Qorvel::BadgeRewardProbData> {
public:
    // The rows of the file "Gold_Reward_PROB_" + index (decimal, no leading zeros), in file order; null, silently, when
    // no such file was loaded.
    const std::vector<Qorvel::BadgeRewardProbData>* GetGoldRewardProb(int index) const;
};
