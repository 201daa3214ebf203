#pragma once
// The craft recipes, from "Craft_Item.json", each in one craft group.

#include "data/BaseTable.h"
#include "data/rows/CraftItemData.h"

#include <string_view>
#include <vector>

class TableCraftItem final : public BaseTable<Qorvel::CraftItemData> {
public:
    // The recipes whose GroupId is `groupId` exactly, in ascending Order, equal Orders in file order.
    // A new list each call.
    std::vector<const Qorvel::CraftItemData*> CraftItemList_byGroup(std::string_view groupId) const;
};
