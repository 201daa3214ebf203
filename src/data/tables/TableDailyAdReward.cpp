/*
 * Finds an advert step by its Id cell, not its position, scanning in file order.
 */
#include "data/tables/TableDailyAdReward.h"

#include <algorithm>

QORVEL_TABLE(TableDailyAdReward, 73, "DailyAdReward.json")

const Qorvel::DailyAdRewardData* TableDailyAdReward::GetAdRewardData(int id) const {
    auto it = std::ranges::find(data, id, &Qorvel::DailyAdRewardData::Id);
    return it == data.end() ? nullptr : &*it;
}
