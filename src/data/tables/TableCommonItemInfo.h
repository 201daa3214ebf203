#pragma once
// Display rows (name, description, icon) of the items that are neither equipment, gems nor random
// boxes: currencies, stamina, tickets, tokens and experience kinds, from "Common_Item.json".

#include "data/BaseTable.h"
#include "data/rows/CommonItemData.h"

#include <cstdint>
#include <string_view>

class TableCommonItemInfo final : public BaseTable<Qorvel::CommonItemData> {
public:
    // The first row, in file order, of that item type (its number in Define::ITEM_TYPE) whose ID is
    // `id` exactly; null when none.
    const Qorvel::CommonItemData* Get(std::int32_t type, std::string_view id) const;
    // The first row of that item type whatever its id: the one display row of a currency or stamina.
    const Qorvel::CommonItemData* Get(std::int32_t type) const;
};
