/*
 * Names the season reward file and adds no lookup.
 */
#include "data/tables/TableMultiPlayRewardSeason.h"

QORVEL_TABLE(TableMultiPlayRewardSeason, 47, "MultiPlay_Reward_Season.json")
