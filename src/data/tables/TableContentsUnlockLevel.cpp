/*
 * Finds the unlock row of a feature number by a linear scan in file order, returning a pointer
 * into the table.
 */
#include "data/tables/TableContentsUnlockLevel.h"

#include <algorithm>

QORVEL_TABLE(TableContentsUnlockLevel, 71, "ContentsUnlockLevel.json")

const Qorvel::ContentsUnlockData* TableContentsUnlockLevel::GetContentsUnlockData(int id) const {
    auto it = std::ranges::find(data, id, &Qorvel::ContentsUnlockData::Id);
    return it == data.end() ? nullptr : &*it;
}
