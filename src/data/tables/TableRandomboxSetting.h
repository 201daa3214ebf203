#pragma once
// One row per random box kind (name, description, icon, single or package), keyed by ID, from
// "Common_Randombox_Setting.json".

#include "data/BaseTable.h"
#include "data/rows/CommonRandomboxSettingData.h"

#include <string>
#include <string_view>

class TableRandomboxSetting final : public BaseTableDic<std::string, Qorvel::CommonRandomboxSettingData> {
public:
    // The first row, in file order, whose ID is `id` exactly; null when none.
    const Qorvel::CommonRandomboxSettingData* GetRandomboxSettingData(std::string_view id) const;
};
