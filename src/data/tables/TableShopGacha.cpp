/*
 * Finds a gacha offer by exact id, or gathers the offers of one category into their shop slots.
 * Both map getters share one grouping pass.
 */
#include "data/tables/TableShopGacha.h"

#include <algorithm>

QORVEL_TABLE(TableShopGacha, 61, "ShopGacha[_0-9]*.json")

const Qorvel::ShopGachaData* TableShopGacha::Get(std::string_view id) const {
    auto it = std::ranges::find(data, id, &Qorvel::ShopGachaData::Id);
    return it == data.end() ? nullptr : &*it;
}

TableShopGacha::GachaMap TableShopGacha::GetEquipmentGachaMap() const {
    return GroupsOf(Qorvel::ShopCategory::EquipmentGacha);
}

TableShopGacha::GachaMap TableShopGacha::GetConsumeGachaMap() const {
    return GroupsOf(Qorvel::ShopCategory::ConsumeGacha);
}

TableShopGacha::GachaMap TableShopGacha::GroupsOf(Qorvel::ShopCategory category) const {
    GachaMap groups;
    for (const Qorvel::ShopGachaData& row : data) {
        if (row.Category == category) {
            // The group is created by its first matching row. Rows with Group 2, 1, 2 give group 2
            // with two offers, then group 1 with one.
            groups[row.Group].push_back(&row);
        }
    }
    return groups;
}
