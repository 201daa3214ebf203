#pragma once
// The statistics missions count ("Statistic.json"): what each one counts and how a new value updates it.

#include "data/BaseTable.h"
#include "data/rows/RunOptionData.h"

class TableStatistic final : public BaseTable<Qorvel::StatisticData> {
public:
    // The first row, in file order, whose Type is `statisticType` (a Qorvel::StatisticType value);
    // null when none is.
    const Qorvel::StatisticData* Get(int statisticType) const;
};
