#pragma once
// The chapter cells of the table-cell language. Every parser logs its own failure (domain "table")
// and gives nothing; none keeps state between calls.
//
//   Open_Condition       챕터클리어:101
//   RewardInfo           YAML keyed by Qorvel::StageRewardType texts, e.g.
//                          일반전투: 뱃지(10);카드(3);버프(20)
//                          카드구매: 카드(3)
//                          시작지점: 버프(2);광고(ad_sp)
//                          쉼터: 광고(ad_rest)
//   StageSettingOptions  lines key:value keyed by Qorvel::StageSettingOptionsType texts, e.g.
//                          엘리트확률상수:10
//   StageSet_Prob        YAML with 스테이지 and 이벤트 (both required)

#include "data/dsl/CellMap.h"
#include "data/enums/QorvelEnums.h"
#include "data/terms/ChapterTerms.h"

#include <optional>
#include <string>
#include <string_view>

namespace Qorvel::DslUtil {

// Split at ':': the first piece (trimmed) names the type (None when no description matches), the
// second (trimmed) is the value. Nothing, after an error log, when there is no text at all; an empty
// text is None with no value.
std::optional<ChapterOpenConditionParseData> ParseYamlChapterOpenCondition(std::optional<std::string_view> str);

// The stage reward information of a RewardInfo cell. Nothing after an error log when the cell is
// empty, holds no YAML map, or a key's entry is wrong: a reward kind other than the one the key
// allows ("RewardType 세팅오류"), a call without its argument, or a number that does not convert.
// A call whose name is no reward kind is skipped.
std::optional<StageRewardInfoParseData> ParseYamlStageRewardInfo(std::string_view str);

// One 일반전투 or 엘리트전투 entry: ';'-joined 카드(n), 뱃지(n), 버프(n); other reward kinds are skipped.
// Nothing after an error log for a name that is no reward kind, a call without argument or a
// number that does not convert.
std::optional<StageTypeRewardProbParseData> ParseStageTypeRewardType(std::string_view str);

// The stage setting constants, one key:value per line (key and value as written, not trimmed; the
// value may carry blanks around its number). A value that is no number is logged and leaves its
// field 0. Nothing, after an error log, when a key is given twice.
std::optional<StageSettingOptionsParseData> ParseYamlStageSettingOptions(std::string_view str);

// The stage-set probabilities (스테이지, 이벤트); nothing after an error log when either is missing,
// is no number, or the cell is no YAML map.
std::optional<StageSetProbParseData> ParseYamlStageSet(std::string_view str);

// The chapter reward cases (최초클리어, 일반클리어, 게임오버), each value as written; failures as for
// ParseYamlStageRewardInfo.
std::optional<ChapterRewardParseData> ParseYamlChapterRewardInfo(std::string_view str);

// Like ParseStageTypeRewardType, but only 뱃지 sets a field.
std::optional<ChapterTypeRewardProbData> ParseChapterTypeRewardType(std::string_view str);

// The key:value lines of a stage cell, both trimmed; lines without ':' are skipped and a repeated
// key takes the later value.
CellMap ParseCustomStage(std::string_view str);

} // namespace Qorvel::DslUtil

namespace util {

// The binders of the YAML chapter cells: fill the record from the cell's map; false after an error
// log when an entry is wrong (the record is then partly filled).
bool Setup(Qorvel::StageRewardInfoParseData& info, const Qorvel::DslUtil::CellMap& dic);
bool Setup(Qorvel::StageSetProbParseData& info, const Qorvel::DslUtil::CellMap& dic);
bool Setup(Qorvel::ChapterRewardParseData& info, const Qorvel::DslUtil::CellMap& dic);

// Sets the field of one stage setting key from the line map, when the map has that key: a value that
// does not convert is logged and leaves the field 0. RandomBlockCount is never read from a cell.
void SetSettingOptions(Qorvel::StageSettingOptionsParseData& info, Qorvel::StageSettingOptionsType type,
                       const Qorvel::DslUtil::CellMap& dic);

} // namespace util
