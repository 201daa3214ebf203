#pragma once
// The rows of the player's battle pass and whether anything on it can be claimed.

#include "data/rows/BattlePassData.h"
#include "state/records/UserBattlePass.h"

#include <optional>
#include <vector>

namespace util {

// The pass's setting row and its reward rows by level; Clear is the second-to-last row (the clear level),
// Repeat the last (the repeat reward). Nothing, with an error logged, when the pass has no setting row or
// fewer than two reward rows.
struct BattlePassRows {
    const Qorvel::BattlePassSettingData* Setting = nullptr;
    std::vector<const Qorvel::BattlePassRewardData*> Rows;
    const Qorvel::BattlePassRewardData* Clear = nullptr;
    const Qorvel::BattlePassRewardData* Repeat = nullptr;
    // The row of `level`, or null.
    const Qorvel::BattlePassRewardData* RowOf(int level) const;
};
std::optional<BattlePassRows> GetBattlePassRows(const Qorvel::UserBattlePass& pass);

bool Contains(const std::vector<int>& levels, int level);

// Something can be claimed on the player's pass: a free reward of a reached level other than the clear level,
// with the premium pass a paid reward of a reached level (the clear level included), or the repeat reward
// once the clear reward is taken and the experience reaches the repeat row's. False without a pass or rows.
bool isRewardBattlePass();
bool isRewardBattlePass(const Qorvel::UserBattlePass& pass);

} // namespace util
