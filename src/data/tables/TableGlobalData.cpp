/*
 * Reads one tuning value by number; a stored -1 looks the same as a missing row.
 */
#include "data/tables/TableGlobalData.h"

QORVEL_TABLE(TableGlobalData, 43, "GlobalData.json")

int TableGlobalData::GetGlobalDataValue(int setting) const {
    for (const Qorvel::GlobalData& row : data) {
        if (row.Id == setting) {
            return row.Value;
        }
    }
    return -1;
}
