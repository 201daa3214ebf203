/*
 * Finds a chapter's reward row by a linear scan in file order, returning a pointer into the
 * table's rows.
 */
#include "data/tables/TableChapterReward.h"

#include <algorithm>

QORVEL_TABLE(TableChapterReward, 55, "Chapter_Reward.json")

const Qorvel::ChapterRewardData* TableChapterReward::Get(std::int32_t chapterId) const {
    auto it = std::ranges::find(data, chapterId, &Qorvel::ChapterRewardData::ChapterID);
    return it == data.end() ? nullptr : &*it;
}
