#pragma once
// Equipment options (the abilities gems and transcendence grant), from "EquipmentOption.json".

#include "data/BaseTable.h"
#include "data/rows/EquipmentOptionData.h"

class TableEquipmentOption final : public BaseTableDic<int, Qorvel::EquipmentOptionData> {
public:
    // The first row, in file order, whose Id is `id`; null, silently, otherwise.
    const Qorvel::EquipmentOptionData* GetEquipmentOption(int id) const;
};
