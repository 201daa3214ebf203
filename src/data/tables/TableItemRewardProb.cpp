/*
 * Turns a group number into its file key, 3 into "Item_Reward_PROB_3", and returns that list.
 */
#include "data/tables/TableItemRewardProb.h"

QORVEL_TABLE(TableItemRewardProb, 37, "Item_Reward_PROB[_0-9]*.json")

const std::vector<Qorvel::ItemRewardProbData>* TableItemRewardProb::GetStageProb(int index) const {
    return GetRowByKey("Item_Reward_PROB_" + std::to_string(index));
}
