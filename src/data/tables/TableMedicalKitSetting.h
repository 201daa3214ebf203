#pragma once
// Medical-kit heals ("MedicalKitSetting.json"): the share of the run's maximum hit points each kit restores.

#include "data/BaseTable.h"
#include "data/rows/RunOptionData.h"

class TableMedicalKitSetting final : public BaseTable<Qorvel::MedicalKitSettingData> {
public:
    // The first row, in file order, whose Id is `id`; null, with no warning, when none is.
    const Qorvel::MedicalKitSettingData* GetMedicalKitSetting(int id) const;

    // The heal a kit announces: maxHp * Value / 100 in integer arithmetic, the remainder dropped
    // (87 and 35 give 30). Worked in 64 bits, so large data values cannot overflow; the result is
    // clamped to the int range.
    static int GetHealAmount(const Qorvel::MedicalKitSettingData& kit, int maxHp);
};
