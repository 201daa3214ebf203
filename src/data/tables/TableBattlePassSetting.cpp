/*
 * Finds a battle pass season by a scan in row order; the result points into the table's own rows.
 */
#include "data/tables/TableBattlePassSetting.h"

#include <algorithm>

QORVEL_TABLE(TableBattlePassSetting, 67, "BattlePassSetting.json")

const Qorvel::BattlePassSettingData* TableBattlePassSetting::GetBattlePassSettingData(int id) const {
    auto it = std::ranges::find(data, id, &Qorvel::BattlePassSettingData::Id);
    return it == data.end() ? nullptr : &*it;
}
