#pragma once
// The run stat formula: the lobby inputs (level row, slotted equipment under the grade limit, owned skins)
// less the chapter decrease and the race reduction, capped by the chapter limit. 32-bit integer arithmetic,
// every percentage multiplied first and divided by 100 afterwards (truncating toward zero).

#include "data/enums/QorvelEnums.h"


#include <map>

namespace Qorvel {
struct UserInfo;
}

namespace util {

// The value of one stat's column of a row that names the four stat columns (level, skin and season
// rows); 0 for any other type.
template <class Row> int StatColumn(const Row& row, Qorvel::EquipmentBasicStatusType type) {
    switch (type) {
    case Qorvel::EquipmentBasicStatusType::Attack:
        return row.Attack;
    case Qorvel::EquipmentBasicStatusType::Defence:
        return row.Defence;
    case Qorvel::EquipmentBasicStatusType::Health:
        return row.Health;
    case Qorvel::EquipmentBasicStatusType::Luck:
        return row.Luck;
    default:
        return 0;
    }
}

// T of the formula: the level row's column, plus each slotted owned piece's value of the stat (reduced by
// the grade's StatPenalty while the character level is below LimitCharacterLevel), plus the owned skins of
// the current character. 0 without a profile or current character; a missing level row adds 0, a piece
// without an equipment row or a grade without a limit row gives its full value.
int GetRunBaseStat(const Qorvel::UserInfo* profile, Qorvel::EquipmentBasicStatusType type);

// The stat after the chapter rules: T - T*p/100 (decrease key) - (100-k)*T/100 (race: k the season level
// row's column, none below the first row), then capped at the limit key's value. -1 for a type other than
// Attack, Defence, Health or Luck.
int ApplyRunStatRules(int baseStat, Qorvel::EquipmentBasicStatusType type,
                      const std::map<Qorvel::ChapterOptionInfoType, int>& chapterOptions, bool isRace, int seasonExp);

} // namespace util
