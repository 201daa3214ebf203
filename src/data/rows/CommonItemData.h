#pragma once
// One row of "Common_Item.json": the display data (name, description, icon) of an item kind that is
// neither equipment, gem nor random box.

#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <string>

namespace Qorvel {

struct CommonItemData {
    std::int32_t Type = 0;      // Define::ITEM_TYPE as its number (2 gold, 9 tokens)
    std::string ID;             // item id within the type
    std::string NameKey;        // string-table key of the name
    std::string DescKey;        // string-table key of the description
    std::string Resource;       // icon sprite in the item icon atlas
    std::int64_t startTime = 0; // carried for the server
    std::int64_t endTime = 0;   // carried for the server
};
QORVEL_RECORD_DECLARE(CommonItemData)

} // namespace Qorvel
