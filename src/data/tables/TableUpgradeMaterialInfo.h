#pragma once
// The fixed prices of gem mounting, gem release, socket increase and disassembly: the one row of
// "UpgradeMaterialInfo.json".

#include "data/BaseTable.h"
#include "data/rows/UpgradeMaterialInfoData.h"

class TableUpgradeMaterialInfo final : public BaseTable<Qorvel::UpgradeMaterialInfoData> {
public:
    // The first row; null when the table is empty.
    const Qorvel::UpgradeMaterialInfoData* GetUpgradeMaterialInfo() const;
};
