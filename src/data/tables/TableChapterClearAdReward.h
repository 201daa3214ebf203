#pragma once
// The advert offered after a chapter clear, by chapter kind ("ChapterClearAdReward.json").

#include "data/BaseTable.h"
#include "data/rows/ChapterData.h"

#include <string_view>

class TableChapterClearAdReward final : public BaseTable<Qorvel::ChapterClearAdRewardData> {
public:
    // The first row with that id (exact); null, quietly, when there is none.
    const Qorvel::ChapterClearAdRewardData* GetChapterClearAdRewardData(std::string_view Id) const;
};
