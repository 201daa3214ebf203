/*
 * Searches the box kinds by exact ID in row order and returns the stored row without logging a
 * miss.
 */
#include "data/tables/TableRandomboxSetting.h"

QORVEL_TABLE(TableRandomboxSetting, 23, "Common_Randombox_Setting.json")

const Qorvel::CommonRandomboxSettingData* TableRandomboxSetting::GetRandomboxSettingData(std::string_view id) const {
    for (const Qorvel::CommonRandomboxSettingData& row : data) {
        if (row.ID == id) {
            return &row;
        }
    }
    return nullptr;
}
