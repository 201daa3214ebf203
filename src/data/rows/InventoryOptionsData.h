#pragma once
// The one row of "InventoryOptions.json": the inventory size settings. A player's slot count is
// InventoryDefaultSlotCount + enlargements x SlotIncreaseCount.

#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <string>

namespace Qorvel {

struct InventoryOptionsData {
    std::int32_t InventoryMaxSlotCount = 0; // applied by the server
    std::int32_t InventoryDefaultSlotCount = 0;
    std::int32_t SlotIncreaseCount = 0;
    std::string UpgradeMaterial; // price of an enlargement, applied by the server
};
QORVEL_RECORD_DECLARE(InventoryOptionsData)

} // namespace Qorvel
