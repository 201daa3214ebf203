/*
 * Copies the card ids out of the rows and shuffles the copy, so the table itself keeps its file
 * order.
 */
#include "data/tables/TableReward.h"

#include "app/CommonExtensions.h"

QORVEL_TABLE(TableReward, 16, "Reward_1.json")

std::vector<int> TableReward::GetRandomRewardList() const {
    std::vector<int> list;
    list.reserve(data.size());
    for (const Qorvel::Reward& row : data) {
        list.push_back(row.SkillCardId);
    }
    CommonExtensions::Shuffle(list);
    return list;
}
