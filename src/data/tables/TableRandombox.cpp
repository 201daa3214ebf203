/*
 * Collects the rewards of one box by scanning the whole table, so its rows need not be adjacent;
 * repeated rewards stay.
 */
#include "data/tables/TableRandombox.h"

QORVEL_TABLE(TableRandombox, 22, "Randombox_Prob.json")

std::vector<std::string> TableRandombox::GetRewards(std::string_view randomboxId) const {
    std::vector<std::string> rewards;
    for (const Qorvel::RandomboxProbData& row : data) {
        if (row.ID == randomboxId) {
            rewards.push_back(row.Reward);
        }
    }
    return rewards;
}
