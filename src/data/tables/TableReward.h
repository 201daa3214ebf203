#pragma once
// The reward card list ("Reward_1.json"), keyed by Id.

#include "data/BaseTable.h"
#include "data/rows/RewardProbData.h"

#include <vector>

class TableReward final : public BaseTableDic<int, Qorvel::Reward> {
public:
    // A new list of every row's SkillCardId, shuffled in place by CommonExtensions::Shuffle (so with
    // CommonExtensions::rand); empty for an empty table.
    std::vector<int> GetRandomRewardList() const;
};
