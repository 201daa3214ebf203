#pragma once
// The chapter settings ("Chapter_CommonSetting_*.json"), keyed by chapter id.

#include "data/BaseTable.h"
#include "data/rows/ChapterData.h"
#include "data/terms/ChapterTerms.h"

#include <cstdint>
#include <optional>

class TableChapterCommon final : public BaseTableDic<std::int32_t, Qorvel::ChapterCommonInfoData> {
public:
    // The first row with that id; null after the warning "데이터 없음: <id>".
    const Qorvel::ChapterCommonInfoData* GetChapterCommon(std::int32_t id) const;
    // The first single or tutorial row of that group and grade (multiplayer rows are skipped); null
    // after the warning "데이터 없음: <group> <grade>".
    const Qorvel::ChapterCommonInfoData* GetNightmareChapter(std::int32_t chapterGroup,
                                                             std::int32_t nightmareGrade) const;
    // The non-multiplayer row of the group with the highest grade, the first one on a tie; null,
    // quietly, when the group has none.
    const Qorvel::ChapterCommonInfoData* GetMaxNightmareInfo(std::int32_t chapterGroup) const;
    // A row drawn uniformly from the shared generator; null when the table is empty.
    const Qorvel::ChapterCommonInfoData* GetRandomChapterCommon() const;
    // That chapter's RewardInfo, parsed afresh; nothing when the chapter is missing or the cell fails.
    std::optional<Qorvel::StageRewardInfoParseData> GetRewardInfo(std::int32_t id) const;
    // That chapter's StageSettingOptions, parsed afresh; nothing when the chapter is missing or the cell fails.
    std::optional<Qorvel::StageSettingOptionsParseData> GetEventEliteSettingNumber(std::int32_t id) const;
};
