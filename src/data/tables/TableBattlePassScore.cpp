/*
 * Finds the experience for a score type by turning each row's text Id into an enum member and
 * comparing numbers.
 */
#include "data/tables/TableBattlePassScore.h"

#include "data/TypesUtil.h"
#include "data/enums/QorvelEnums.h"

#include <optional>

QORVEL_TABLE(TableBattlePassScore, 66, "BattlePassScore.json")

int TableBattlePassScore::GetBattlePassScoreData(int type) const {
    for (const Qorvel::BattlePassScoreData& row : data) {
        std::optional<Qorvel::BattlePassScoreType> member =
            Qorvel::TypesUtil::FromDescription<Qorvel::BattlePassScoreType>(row.Id);
        // The member test must come first, because an unmatched Id leaves nothing to dereference.
        if (member && static_cast<int>(*member) == type) {
            return row.exp;
        }
    }
    return -1;
}
