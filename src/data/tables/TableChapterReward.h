#pragma once
// The end rewards of each chapter ("Chapter_Reward.json").

#include "data/BaseTable.h"
#include "data/rows/ChapterData.h"

#include <cstdint>

class TableChapterReward final : public BaseTable<Qorvel::ChapterRewardData> {
public:
    // The first row of that chapter; null, quietly, when there is none.
    const Qorvel::ChapterRewardData* Get(std::int32_t chapterId) const;
};
