/*
 * Finds a kit by id and computes its heal as a percentage of maximum hit points.
 */
#include "data/tables/TableMedicalKitSetting.h"

#include <algorithm>
#include <cstdint>
#include <limits>

QORVEL_TABLE(TableMedicalKitSetting, 62, "MedicalKitSetting.json")

const Qorvel::MedicalKitSettingData* TableMedicalKitSetting::GetMedicalKitSetting(int id) const {
    for (const Qorvel::MedicalKitSettingData& row : data) {
        if (row.Id == id) {
            return &row;
        }
    }
    return nullptr;
}

int TableMedicalKitSetting::GetHealAmount(const Qorvel::MedicalKitSettingData& kit, int maxHp) {
    // Widening maxHp first makes the product 64-bit; 2000000000 at 200 percent gives 4000000000,
    // which the clamp cuts to 2147483647 before the narrowing cast.
    const std::int64_t heal = static_cast<std::int64_t>(maxHp) * kit.Value / 100;
    return static_cast<int>(
        std::clamp<std::int64_t>(heal, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
