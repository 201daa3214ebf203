/*
 * Finds a stamina offer by walking the rows, so the first of equal ids wins.
 */
#include "data/tables/TableStamina.h"

#include <algorithm>

QORVEL_TABLE(TableStamina, 59, "Stamina.json")

const Qorvel::ShopData* TableStamina::Get(std::string_view id) const {
    auto it = std::ranges::find(data, id, &Qorvel::ShopData::Id);
    return it == data.end() ? nullptr : &*it;
}
