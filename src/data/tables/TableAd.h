#pragma once
// The rewarded advert placements ("Ad.json").

#include "data/BaseTable.h"
#include "data/rows/AdData.h"

#include <string_view>

class TableAd final : public BaseTable<Qorvel::AdData> {
public:
    // The first row whose Id equals `id` exactly; null when none does.
    const Qorvel::AdData* Get(std::string_view id) const;
};
