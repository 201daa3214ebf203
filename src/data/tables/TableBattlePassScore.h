#pragma once
// The battle pass experience that play earns ("BattlePassScore.json"), keyed by Id, the
// description text of a Qorvel::BattlePassScoreType member.

#include "data/BaseTable.h"
#include "data/rows/BattlePassData.h"

#include <string>

class TableBattlePassScore final : public BaseTableDic<std::string, Qorvel::BattlePassScoreData> {
public:
    // The exp of the first row, in file order, whose Id is the description text of `type` (a
    // Qorvel::BattlePassScoreType value); -1 when none is. Rows whose Id names no member are skipped.
    int GetBattlePassScoreData(int type) const;
};
