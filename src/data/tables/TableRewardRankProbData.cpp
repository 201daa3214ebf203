/*
 * Rebuilds the group's key from the caller's suffix, so callers pass just the part after the
 * common prefix.
 */
#include "data/tables/TableRewardRankProbData.h"

QORVEL_TABLE(TableRewardRankProbData, 35, "Reward_Rank_PROB_.*.json")

const std::vector<RewardRankProbData>* TableRewardRankProbData::GetGoldRewardProb(std::string_view prob) const {
    return GetRowByKey("Reward_Rank_PROB_" + std::string(prob));
}
