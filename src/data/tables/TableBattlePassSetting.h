#pragma once
// The battle pass seasons ("BattlePassSetting.json").

#include "data/BaseTable.h"
#include "data/rows/BattlePassData.h"

class TableBattlePassSetting final : public BaseTable<Qorvel::BattlePassSettingData> {
public:
    // The first row whose Id is `id`; null when none is.
    const Qorvel::BattlePassSettingData* GetBattlePassSettingData(int id) const;
};
