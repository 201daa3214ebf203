#pragma once
// The stamina offers ("Stamina.json"): "스태미너_01" bought with cash, "스태미너_02" paid by an advert.

#include "data/BaseTable.h"
#include "data/rows/ShopData.h"

#include <string_view>

class TableStamina final : public BaseTable<Qorvel::ShopData> {
public:
    // The first row whose Id equals `id` exactly; null when none does.
    const Qorvel::ShopData* Get(std::string_view id) const;
};
