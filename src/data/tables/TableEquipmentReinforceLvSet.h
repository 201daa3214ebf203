#pragma once
// Reinforce-level settings, one per "EquipmentSetting_" + n file (rows in ascending level order, the
// first row level 1), and the level rules read from a setting's rows.

#include "data/BaseTable.h"
#include "data/enums/QorvelEnums.h"
#include "data/rows/EquipmentReinforceLvSetData.h"

#include <optional>
#include <vector>

class TableEquipmentReinforceLvSet final : public BaseTableListDic<std::string, Qorvel::EquipmentReinforceLvSetData> {
public:
    using Rows = std::vector<Qorvel::EquipmentReinforceLvSetData>;

    // The rows of "EquipmentSetting_" + setting, in file order; null when no such file was loaded.
    const Rows* GetReinforceLvSetting(int setting) const;

    // The level of a piece with `exp`: scanning from the last row to the first, the first row whose NeedExp
    // is at most exp gives the next row's level (its own when it is the last row); 1 below the first row's
    // NeedExp and without rows.
    static int LevelFromExp(const Rows* rows, int exp);
    // The highest EnchantLevel; 1 without rows.
    static int MaxLevel(const Rows* rows);
    // NeedExp of the row one level below the maximum, the exp that reaches it; nothing when no row has that level.
    static std::optional<int> MaxLevelExp(const Rows* rows);
    // The first row whose EnchantLevel is `level`; null when none.
    static const Qorvel::EquipmentReinforceLvSetData* LevelRow(const Rows* rows, int level);
    // The stat gained by level `level`: the column of `stat` summed over the first level - 1 rows (as many
    // as there are). Attack, Defence, Health and Luck only; other values gain nothing.
    static int StatGain(const Rows* rows, int level, Qorvel::EquipmentBasicStatusType stat);
};
