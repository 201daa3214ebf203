#pragma once
// The shop's gacha draw offers ("ShopGacha.json", "ShopGacha_2.json", ...). The offers of one Group
// form one shop slot: its first row is the single draw, its second the multiple draw.

#include "data/BaseTable.h"
#include "data/rows/ShopData.h"
#include "engine/record/OrderedMap.h"

#include <string_view>
#include <vector>

class TableShopGacha final : public BaseTable<Qorvel::ShopGachaData> {
public:
    using GachaMap = engine::OrderedMap<int, std::vector<const Qorvel::ShopGachaData*>>;

    // The first row whose Id equals `id` exactly; null when none does.
    const Qorvel::ShopGachaData* Get(std::string_view id) const;
    // The EquipmentGacha rows by Group: groups in the order they first appear, rows in file order.
    GachaMap GetEquipmentGachaMap() const;
    // The ConsumeGacha rows, grouped the same way.
    GachaMap GetConsumeGachaMap() const;

private:
    GachaMap GroupsOf(Qorvel::ShopCategory category) const;
};
