#pragma once
// One row of "Craft_Item.json": one craft recipe of a craft group.

#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <string>

namespace Qorvel {

struct CraftItemData {
    std::string CraftId;    // sent with a craft request; the key of the player's craft counts
    std::string GroupId;    // the craft group (tab)
    std::int32_t Order = 0; // position within the group, lower first
    std::int32_t Count = 0; // crafts allowed per player; 0 or less for no limit
    std::string Reward;     // item-form cell: entry 0 is the item and amount of one craft
    std::string Material;   // item-form cell: every entry is needed, amount x number of crafts
};
QORVEL_RECORD_DECLARE(CraftItemData)

} // namespace Qorvel
