#pragma once
// Gem kinds by id, from "EquipmentGem.json".

#include "data/BaseTable.h"
#include "data/rows/EquipmentGemData.h"

#include <string_view>

class TableEquipmentGem final : public BaseTableDic<std::string, Qorvel::EquipmentGemData> {
public:
    // The first row whose Id equals `id` exactly; null and a "데이터 없음: " warning otherwise.
    const Qorvel::EquipmentGemData* GetEquipmentGem(std::string_view id) const;
};
