/*
 * Hands out the single price row, ignoring any rows after it.
 */
#include "data/tables/TableUpgradeMaterialInfo.h"

QORVEL_TABLE(TableUpgradeMaterialInfo, 29, "UpgradeMaterialInfo.json")

const Qorvel::UpgradeMaterialInfoData* TableUpgradeMaterialInfo::GetUpgradeMaterialInfo() const {
    return data.empty() ? nullptr : &data.front();
}
