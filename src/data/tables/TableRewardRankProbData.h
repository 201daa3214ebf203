#pragma once
// Finishing-place groups, one per "Reward_Rank_PROB_" file; only the server reads their values.

#include "data/BaseTable.h"
#include "data/rows/RewardProbData.h"

#include <string>
#include <string_view>
#include <vector>

class TableRewardRankProbData final : public BaseTableListDic<std::string, RewardRankProbData> {
public:
    // The rows of the file "Reward_Rank_PROB_" + prob, in file order; null, silently, when no such file was loaded.
    const std::vector<RewardRankProbData>* GetGoldRewardProb(std::string_view prob) const;
};
