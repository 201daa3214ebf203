#pragma once
// The possible contents of the random boxes, one row per content, from "Randombox_Prob.json". The
// server draws; the client only lists what a box may yield.

#include "data/BaseTable.h"
#include "data/rows/RandomboxProbData.h"

#include <string>
#include <string_view>
#include <vector>

class TableRandombox final : public BaseTable<Qorvel::RandomboxProbData> {
public:
    // The Reward cells (item-form texts) of every row of that box, in file order; empty when none.
    std::vector<std::string> GetRewards(std::string_view randomboxId) const;
};
