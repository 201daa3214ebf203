#pragma once
// One row of "Common_Randombox_Setting.json": one random box kind (item type ITEM_TYPE_RANDOMBOX),
// its kind, name, description and icon.

#include "data/enums/QorvelEnums.h"
#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct CommonRandomboxSettingData {
    std::string ID; // the random box id: the index key and the item id of random box items
    RandomboxType Type{};
    std::string NameString; // string-table key of the name
    std::string DescString; // string-table key of the description
    std::string Resources;  // icon sprite in the item icon atlas
};
QORVEL_RECORD_DECLARE(CommonRandomboxSettingData)

} // namespace Qorvel
