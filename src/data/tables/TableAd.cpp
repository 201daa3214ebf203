/*
 * Finds an advert placement by scanning the loaded rows in order, without copying.
 */
#include "data/tables/TableAd.h"

#include <algorithm>

QORVEL_TABLE(TableAd, 75, "Ad.json")

const Qorvel::AdData* TableAd::Get(std::string_view id) const {
    auto it = std::ranges::find(data, id, &Qorvel::AdData::Id);
    return it == data.end() ? nullptr : &*it;
}
