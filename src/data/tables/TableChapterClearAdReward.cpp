/*
 * Scans the loaded rows in file order for an exact id and hands back a pointer into the table, not
 * a copy.
 */
#include "data/tables/TableChapterClearAdReward.h"

#include <algorithm>

QORVEL_TABLE(TableChapterClearAdReward, 74, "ChapterClearAdReward.json")

const Qorvel::ChapterClearAdRewardData*
TableChapterClearAdReward::GetChapterClearAdRewardData(std::string_view Id) const {
    auto it = std::ranges::find(data, Id, &Qorvel::ChapterClearAdRewardData::Id);
    return it == data.end() ? nullptr : &*it;
}
