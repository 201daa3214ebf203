#pragma once
// The inventory size settings, one row, from "InventoryOptions.json".

#include "data/BaseTable.h"
#include "data/rows/InventoryOptionsData.h"

class TableInventoryOptions final : public BaseTable<Qorvel::InventoryOptionsData> {
public:
    // The first row of the file; null when the table is empty.
    const Qorvel::InventoryOptionsData* GetInventoryOptions() const;
};
