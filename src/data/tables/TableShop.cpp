/*
 * Serves the shop goods by exact id or by category, each time with a walk over the loaded rows.
 * Both category getters share one filter.
 */
#include "data/tables/TableShop.h"

#include <algorithm>

QORVEL_TABLE(TableShop, 60, "Shop[_0-9]*.json")

const Qorvel::ShopData* TableShop::Get(std::string_view id) const {
    auto it = std::ranges::find(data, id, &Qorvel::ShopData::Id);
    return it == data.end() ? nullptr : &*it;
}

std::vector<const Qorvel::ShopData*> TableShop::GetCurrencies() const {
    return OfCategory(Qorvel::ShopCategory::Currency);
}

std::vector<const Qorvel::ShopData*> TableShop::GetPackages() const {
    return OfCategory(Qorvel::ShopCategory::Package);
}

std::vector<const Qorvel::ShopData*> TableShop::OfCategory(Qorvel::ShopCategory category) const {
    std::vector<const Qorvel::ShopData*> rows;
    for (const Qorvel::ShopData& row : data) {
        if (row.Category == category) {
            // The list holds pointers to the table's own rows, not copies, so they are good only
            // while those rows stay in place.
            rows.push_back(&row);
        }
    }
    return rows;
}
