/*
 * Finds a setting's rows by number and works out levels, exp and stat gains from them. The static
 * helpers accept the lookup's pointer as it is, null included, so a missing setting counts as
 * level 1 with no gain. NeedExp is the exp that ends a row's level, which is why level and maximum
 * exp are read one row apart.
 */
#include "data/tables/TableEquipmentReinforceLvSet.h"

#include <algorithm>
#include <string>

QORVEL_TABLE(TableEquipmentReinforceLvSet, 31, "EquipmentSetting[_0-9]*.json")

using Qorvel::EquipmentBasicStatusType;
using Qorvel::EquipmentReinforceLvSetData;

const TableEquipmentReinforceLvSet::Rows* TableEquipmentReinforceLvSet::GetReinforceLvSetting(int setting) const {
    return GetRowByKey("EquipmentSetting_" + std::to_string(setting));
}

int TableEquipmentReinforceLvSet::LevelFromExp(const Rows* rows, int exp) {
    if (!rows) {
        return 1;
    }
    // The index is tested before it is decremented, so the unsigned loop runs from the last row to
    // 0 and skips an empty list. With NeedExp 10, 30, 60 on levels 1, 2, 3, exp 35 stops at the
    // second row and gives level 3.
    for (std::size_t i = rows->size(); i-- > 0;) {
        if ((*rows)[i].NeedExp <= exp) {
            return i + 1 < rows->size() ? (*rows)[i + 1].EnchantLevel : (*rows)[i].EnchantLevel;
        }
    }
    return 1;
}

int TableEquipmentReinforceLvSet::MaxLevel(const Rows* rows) {
    if (!rows || rows->empty()) {
        return 1;
    }
    int level = rows->front().EnchantLevel;
    for (const EquipmentReinforceLvSetData& row : *rows) {
        level = std::max(level, row.EnchantLevel);
    }
    return level;
}

std::optional<int> TableEquipmentReinforceLvSet::MaxLevelExp(const Rows* rows) {
    // If the highest level is 3, the row of level 2 holds the exp; a setting with only level 1
    // looks for level 0 and finds none.
    if (const EquipmentReinforceLvSetData* row = LevelRow(rows, MaxLevel(rows) - 1)) {
        return row->NeedExp;
    }
    return std::nullopt;
}

const EquipmentReinforceLvSetData* TableEquipmentReinforceLvSet::LevelRow(const Rows* rows, int level) {
    if (!rows) {
        return nullptr;
    }
    for (const EquipmentReinforceLvSetData& row : *rows) {
        if (row.EnchantLevel == level) {
            return &row;
        }
    }
    return nullptr;
}

int TableEquipmentReinforceLvSet::StatGain(const Rows* rows, int level, EquipmentBasicStatusType stat) {
    if (!rows || level <= 1) {
        return 0;
    }
    // The early return keeps level - 1 positive; a negative value would turn into a huge size_t
    // and sum every row.
    const std::size_t count = std::min(rows->size(), static_cast<std::size_t>(level - 1));
    int gain = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const EquipmentReinforceLvSetData& row = (*rows)[i];
        switch (stat) {
        case EquipmentBasicStatusType::Attack:
            gain += row.AtkStat;
            break;
        case EquipmentBasicStatusType::Defence:
            gain += row.DefStat;
            break;
        case EquipmentBasicStatusType::Health:
            gain += row.HpStat;
            break;
        case EquipmentBasicStatusType::Luck:
            gain += row.LckStat;
            break;
        default:
            break;
        }
    }
    return gain;
}
