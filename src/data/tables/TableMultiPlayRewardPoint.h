#pragma once
// The points for each finishing place of a race, from "MultiPlay_Reward_Point.json".

#include "data/BaseTable.h"
#include "data/rows/MultiPlayRewardPoint.h"

#include <cstdint>

class TableMultiPlayRewardPoint final : public BaseTable<Qorvel::MultiPlayRewardPoint> {
public:
    // The first row, in file order, for that place; otherwise logs the warning "데이터 없음: <ranking>"
    // and returns null.
    const Qorvel::MultiPlayRewardPoint* GetMultiPlayRewardPoint(std::int32_t ranking) const;
};
