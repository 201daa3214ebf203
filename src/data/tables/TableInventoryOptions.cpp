/*
 * Treats the table as a single record: rows after the first are not read here.
 */
#include "data/tables/TableInventoryOptions.h"

QORVEL_TABLE(TableInventoryOptions, 32, "InventoryOptions.json")

const Qorvel::InventoryOptionsData* TableInventoryOptions::GetInventoryOptions() const {
    return data.empty() ? nullptr : &data.front();
}
