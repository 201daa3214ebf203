#pragma once
// Rows of the rewarded adverts: placements ("Ad.json"), the advert service's ids ("AdmobIDs.json")
// and the daily advert chain ("DailyAdReward.json").

#include "data/enums/QorvelEnums.h"
#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct AdData {
    std::string Id; // requests "ad/start/" + Id and "ad/reward/" + Id
    AdRewardType RewardType{};
    std::string Reset;
    int AdvertisePickCount = 0; // watches allowed before the count resets; -1 for no limit
    std::string RewardInfo;     // item forms
    int IngameCount = 0;        // watches allowed in one run
    int BattlePassExp = 0;      // added to the reward when positive
    int MultiModeExp = 0;       // season experience added when positive
    std::string Prob;
    int AddValue = 0; // the rest place's extra heal, percent of the maximum hit points
};
QORVEL_RECORD_DECLARE(AdData)

struct AdmobIdData {
    std::string AdmobTestId;
    std::string AdmobAndroidId;
    std::string AdmobiOSId;
    std::string AdmobAndroidUnitId; // "-1" switches adverts off: a placement grants its reward at once
    std::string AdmobiOSUnitId;
};
QORVEL_RECORD_DECLARE(AdmobIdData)

struct DailyAdRewardData {
    int Id = 0;       // step of the daily advert chain
    std::string AdId; // the placement of that step
};
QORVEL_RECORD_DECLARE(DailyAdRewardData)

} // namespace Qorvel
