#pragma once
// The lobby shop's goods ("Shop.json", "Shop_2.json", ...), in file order.

#include "data/BaseTable.h"
#include "data/rows/ShopData.h"

#include <string_view>
#include <vector>

class TableShop final : public BaseTable<Qorvel::ShopData> {
public:
    // The first row whose Id equals `id` exactly; null when none does.
    const Qorvel::ShopData* Get(std::string_view id) const;
    // The rows of category Currency, in file order.
    std::vector<const Qorvel::ShopData*> GetCurrencies() const;
    // The rows of category Package, in file order.
    std::vector<const Qorvel::ShopData*> GetPackages() const;

private:
    std::vector<const Qorvel::ShopData*> OfCategory(Qorvel::ShopCategory category) const;
};
