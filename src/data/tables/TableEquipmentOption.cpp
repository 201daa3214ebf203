/*
 * Finds an option by its Id cell with a linear scan, returning a pointer into the table's rows.
 */
#include "data/tables/TableEquipmentOption.h"

QORVEL_TABLE(TableEquipmentOption, 24, "EquipmentOption.json")

const Qorvel::EquipmentOptionData* TableEquipmentOption::GetEquipmentOption(int id) const {
    for (const Qorvel::EquipmentOptionData& row : data) {
        if (row.Id == id) {
            return &row;
        }
    }
    return nullptr;
}
