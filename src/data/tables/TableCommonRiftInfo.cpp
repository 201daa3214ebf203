/*
 * Finds a rift grade by comparing the Grade cell, so a grade need not match its row's position.
 */
#include "data/tables/TableCommonRiftInfo.h"

QORVEL_TABLE(TableCommonRiftInfo, 56, "Common_Rift_Info.json")

const Qorvel::CommonRiftInfo* TableCommonRiftInfo::Get(std::int32_t grade) const {
    for (const Qorvel::CommonRiftInfo& row : data) {
        if (row.Grade == grade) {
            return &row;
        }
    }
    return nullptr;
}
