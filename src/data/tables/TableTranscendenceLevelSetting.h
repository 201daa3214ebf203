#pragma once
// Transcendence settings, one per "TranscendenceLevelSetting_" + n file (one row per step), and the
// reader of an equipment row's transcendence cells.

#include "data/BaseTable.h"
#include "data/enums/QorvelEnums.h"
#include "data/rows/TranscendenceLevelSettingData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The stat a transcendence step adds.
struct StatAddElement {
    Qorvel::EquipmentBasicStatusType Stat{};
    int Value = 0;

    friend bool operator==(const StatAddElement&, const StatAddElement&) = default;
};

// What one transcendence cell grants: a card, a stat, both or neither.
struct TranscendenceData {
    std::optional<std::string> SkillCard;
    std::optional<StatAddElement> Stat;
};

namespace Qorvel::DslUtil {

// Reads a transcendence cell: one "key:value" per line (LF or CR LF), text after a second ':' ignored,
// keys compared exactly. "카드" sets SkillCard to the value as written; "스탯" reads the value as a call
// STAT(amount) whose name is an EquipmentBasicStatusType description. Other lines are skipped; the last
// line of a key wins. An empty cell gives a result with neither. A 카드 or 스탯 line without ':', an
// unknown stat name or an amount that is no int32 logs "[장비 초월 YAML 구문 오류] …" with the cell and
// gives nothing.
std::optional<TranscendenceData> ParseTranscendenceValue(std::string_view str);

} // namespace Qorvel::DslUtil

class TableTranscendenceLevelSetting final
    : public BaseTableListDic<std::string, Qorvel::TranscendenceLevelSettingData> {
public:
    using Rows = std::vector<Qorvel::TranscendenceLevelSettingData>;

    // The rows of "TranscendenceLevelSetting_" + settingNumber, in file order; null when no such file was loaded.
    const Rows* GetTranscendenceLevelSetting(int settingNumber) const;

    // The first row whose TranscendenceLevel is `step`; null when none (or without rows).
    static const Qorvel::TranscendenceLevelSettingData* StepRow(const Rows* rows, int step);
    // The largest TranscendenceLevel; 0 without rows.
    static int HighestStep(const Rows* rows);
};
