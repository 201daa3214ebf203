#pragma once
// Rows of the battle pass: its seasons ("BattlePassSetting.json"), the levels of each reward group
// with their free and paid rewards ("BattlePassReward.json") and the pass experience that play
// earns ("BattlePassScore.json").

#include "engine/record/DateTime.h"
#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct BattlePassSettingData {
    int Id = 0;                 // matched with the player's current battle pass id
    int BattlePassRewardId = 0; // the PassGroupId of this pass's rewards
    engine::DateTime PassStartTime;
    engine::DateTime PassEndTime; // the remaining time counts down to it
    int RepeatMax = 0;
};
QORVEL_RECORD_DECLARE(BattlePassSettingData)

struct BattlePassRewardData {
    int PassGroupId = 0;
    int Level = 0;          // from 1
    int Exp = 0;            // pass experience that fills this level
    std::string PaidReward; // item forms
    std::string FreeReward; // item forms
    int Price = 0;          // cash price of skipping to this level
};
QORVEL_RECORD_DECLARE(BattlePassRewardData)

struct BattlePassScoreData {
    std::string Id; // the description text of a Qorvel::BattlePassScoreType member
    int exp = 0;    // pass experience earned by that event
};
QORVEL_RECORD_DECLARE(BattlePassScoreData)

} // namespace Qorvel
