#pragma once
// The daily advert chain ("DailyAdReward.json"): each step's placement.

#include "data/BaseTable.h"
#include "data/rows/AdData.h"

class TableDailyAdReward final : public BaseTable<Qorvel::DailyAdRewardData> {
public:
    // The first row whose Id is `id`; null when none is.
    const Qorvel::DailyAdRewardData* GetAdRewardData(int id) const;
};
