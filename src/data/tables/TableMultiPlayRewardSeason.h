#pragma once
// The ranking reward bands of a season, from "MultiPlay_Reward_Season.json"; GetRows gives them in
// file order, the order of the ranking reward list.

#include "data/BaseTable.h"
#include "data/rows/MultiPlayRewardSeason.h"

class TableMultiPlayRewardSeason final : public BaseTable<Qorvel::MultiPlayRewardSeason> {};
