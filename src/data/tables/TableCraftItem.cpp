/*
 * Collects a group's recipes as pointers into the table's rows, then sorts the pointers, leaving
 * the table in file order. An unknown group gives an empty list.
 */
#include "data/tables/TableCraftItem.h"

#include <algorithm>

QORVEL_TABLE(TableCraftItem, 65, "Craft_Item.json")

std::vector<const Qorvel::CraftItemData*> TableCraftItem::CraftItemList_byGroup(std::string_view groupId) const {
    std::vector<const Qorvel::CraftItemData*> recipes;
    for (const Qorvel::CraftItemData& row : data) {
        if (row.GroupId == groupId) {
            recipes.push_back(&row);
        }
    }
    // Stability is what keeps recipes of equal Order in file order.
    std::stable_sort(
        recipes.begin(), recipes.end(),
        [](const Qorvel::CraftItemData* a, const Qorvel::CraftItemData* b) { return a->Order < b->Order; });
    return recipes;
}
