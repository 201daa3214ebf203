#pragma once
// Equipment kinds by id, from "Equipment.json". Look-ups scan the rows in file order, so a repeated
// Id is still found (the first row wins) even though the key index left it out.

#include "data/BaseTable.h"
#include "data/rows/EquipmentData.h"

#include <string_view>

class TableEquipment final : public BaseTableDic<std::string, Qorvel::EquipmentData> {
public:
    // The first row whose Id equals `id` exactly (case-sensitive); null and a "데이터 없음: " warning otherwise.
    const Qorvel::EquipmentData* GetEquipment(std::string_view id) const;
    // The first row whose Season equals `seasonId`; null, silently, otherwise.
    const Qorvel::EquipmentData* GetSeasonEquipment(int seasonId) const;
};
