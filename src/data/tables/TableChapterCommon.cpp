/*
 * Answers chapter questions by scanning the loaded rows in file order and returning pointers into
 * them. Look-ups by id or by group and grade warn when nothing fits, while the highest-grade
 * search and the random draw return null silently. The two cell readers build on GetChapterCommon:
 * they fetch the row, then parse one of its cells.
 */
#include "data/tables/TableChapterCommon.h"

#include "data/terms/ChapterCells.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <fmt/format.h>

QORVEL_TABLE(TableChapterCommon, 17, "Chapter_CommonSetting_.*.json")

namespace {
const engine::Logger TableLog{"table"};
}

const Qorvel::ChapterCommonInfoData* TableChapterCommon::GetChapterCommon(std::int32_t id) const {
    for (const Qorvel::ChapterCommonInfoData& row : data) {
        if (row.Id == id) {
            return &row;
        }
    }
    TableLog.Warning(fmt::format("데이터 없음: {}", id));
    return nullptr;
}

const Qorvel::ChapterCommonInfoData* TableChapterCommon::GetNightmareChapter(std::int32_t chapterGroup,
                                                                             std::int32_t nightmareGrade) const {
    for (const Qorvel::ChapterCommonInfoData& row : data) {
        // Two states are accepted by name here, where GetMaxNightmareInfo just shuts out Multi; a
        // row of some further state would count there but not here.
        if (row.ChapterGroup == chapterGroup && row.NightmareGrade == nightmareGrade &&
            (row.ChapterState == Qorvel::ChapterType::Single || row.ChapterState == Qorvel::ChapterType::Tutorial)) {
            return &row;
        }
    }
    TableLog.Warning(fmt::format("데이터 없음: {} {}", chapterGroup, nightmareGrade));
    return nullptr;
}

const Qorvel::ChapterCommonInfoData* TableChapterCommon::GetMaxNightmareInfo(std::int32_t chapterGroup) const {
    const Qorvel::ChapterCommonInfoData* best = nullptr;
    for (const Qorvel::ChapterCommonInfoData& row : data) {
        // The first fitting row gets in through !best whatever its grade, and the strict > keeps
        // the earlier row on a tie: grades 1, 3, 3 give the second row.
        if (row.ChapterGroup == chapterGroup && row.ChapterState != Qorvel::ChapterType::Multi &&
            (!best || row.NightmareGrade > best->NightmareGrade)) {
            best = &row;
        }
    }
    return best;
}

const Qorvel::ChapterCommonInfoData* TableChapterCommon::GetRandomChapterCommon() const {
    if (data.empty()) {
        return nullptr;
    }
    // The result indexes data unchecked, so the upper bound has to be exclusive: 5 rows need 0 to
    // 4.
    const int index = engine::Random::Range(0, static_cast<int>(data.size()));
    return &data[static_cast<std::size_t>(index)];
}

std::optional<Qorvel::StageRewardInfoParseData> TableChapterCommon::GetRewardInfo(std::int32_t id) const {
    const Qorvel::ChapterCommonInfoData* row = GetChapterCommon(id);
    // GetChapterCommon has already logged the missing id, so nothing more is logged here.
    if (!row) {
        return std::nullopt;
    }
    return Qorvel::DslUtil::ParseYamlStageRewardInfo(row->RewardInfo);
}

std::optional<Qorvel::StageSettingOptionsParseData>
TableChapterCommon::GetEventEliteSettingNumber(std::int32_t id) const {
    const Qorvel::ChapterCommonInfoData* row = GetChapterCommon(id);
    if (!row) {
        return std::nullopt;
    }
    return Qorvel::DslUtil::ParseYamlStageSettingOptions(row->StageSettingOptions);
}
