#pragma once
// The battle pass levels with their free and paid rewards ("BattlePassReward.json").

#include "data/BaseTable.h"
#include "data/rows/BattlePassData.h"

#include <vector>

class TableBattlePassReward final : public BaseTable<Qorvel::BattlePassRewardData> {
public:
    // The rows of reward group `groupId` by ascending Level; rows of the same level keep file order.
    std::vector<const Qorvel::BattlePassRewardData*> GetBattlePassRewardList(int groupId) const;
};
