#pragma once
// The player's battle pass progress.

#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <vector>

namespace Qorvel {

struct UserBattlePass {
    int BattlePassId = 0;
    int Level = 0;
    std::int64_t Exp = 0;
    bool IsPaid = false;               // the paid track is unlocked
    std::vector<int> FreeRewardedList; // levels whose free reward was claimed
    std::vector<int> PaidRewardedList; // levels whose paid reward was claimed
};
QORVEL_RECORD_DECLARE(UserBattlePass)

} // namespace Qorvel
