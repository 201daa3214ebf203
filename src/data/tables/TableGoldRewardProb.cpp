/*
 * Turns a group number into its file key, 3 into "Gold_Reward_PROB_3", and returns that list.
 */
#include "data/tables/TableGoldRewardProb.h"

QORVEL_TABLE(TableGoldRewardProb, 36, "Gold_Reward_PROB[_0-9]*.json")

const std::vector<Qorvel::BadgeRewardProbData>* TableGoldRewardProb::GetGoldRewardProb(int index) const {
    return GetRowByKey("Gold_Reward_PROB_" + std::to_string(index));
}
