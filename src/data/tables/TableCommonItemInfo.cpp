/*
 * Scans the item rows in file order, by type and id together or by type alone. An id is matched
 * within its type, so two types may share one id without clashing.
 */
#include "data/tables/TableCommonItemInfo.h"

QORVEL_TABLE(TableCommonItemInfo, 57, "Common_Item.json")

const Qorvel::CommonItemData* TableCommonItemInfo::Get(std::int32_t type, std::string_view id) const {
    for (const Qorvel::CommonItemData& row : data) {
        if (row.Type == type && row.ID == id) {
            return &row;
        }
    }
    return nullptr;
}

const Qorvel::CommonItemData* TableCommonItemInfo::Get(std::int32_t type) const {
    for (const Qorvel::CommonItemData& row : data) {
        if (row.Type == type) {
            return &row;
        }
    }
    return nullptr;
}
