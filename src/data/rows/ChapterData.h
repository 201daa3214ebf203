#pragma once
// Chapter rows: the settings of each chapter ("Chapter_CommonSetting_*.json"), its end rewards
// ("Chapter_Reward.json") and the advert offered after a clear ("ChapterClearAdReward.json"); and
// two row shapes that no table loads.

#include "data/enums/QorvelEnums.h"
#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <string>

namespace Qorvel {

// One chapter. Its four language cells (RewardInfo, StageSettingOptions, StageSet_Prob,
// ChapterOptionInfo) are kept as written and parsed by whoever asks for them.
struct ChapterCommonInfoData {
    std::int32_t Id = 0;           // chapter 1000 is the first tutorial chapter
    std::int32_t ChapterGroup = 0; // one chapter at its grades; 1000 and 1001 are the tutorial groups
    std::int32_t NightmareGrade = 0;
    ChapterType ChapterState{};
    std::string Open_Condition;
    std::string Chapter_Name; // string-table key
    std::string StageSet_Prob;
    std::string RewardInfo;
    std::int32_t Stamina = 0;
    std::string PlayCount;
    std::string Image; // base name of the chapter's sprites
    std::string StageSettingOptions;
    std::string ChapterOptionInfo;   // the server sends its values; the client does not parse it
    std::string NightmareInfoString; // string-table key
};
QORVEL_RECORD_DECLARE(ChapterCommonInfoData)

// The end rewards of one chapter. Only the two view cells (view forms) are read by the client.
struct ChapterRewardData {
    std::int32_t ChapterID = 0;
    std::string Exp;
    std::string firstclear_reward_view;
    std::string clear_reward_view;
    std::string firstclear_reward;
    std::string clear_reward;
    std::string gameover_reward;
};
QORVEL_RECORD_DECLARE(ChapterRewardData)

// The advert offered after a clear, by chapter kind ("싱글전용_1", "멀티전용_1", "튜토리얼전용_1" ...).
struct ChapterClearAdRewardData {
    std::string Id;
    std::string AdId; // an advert table id
};
QORVEL_RECORD_DECLARE(ChapterClearAdRewardData)

// Row shapes with no table and no reader.
struct RandomStageSettingData {
    std::string ID;
    std::int32_t Use = 0;
    std::int32_t Rate = 0;
};
QORVEL_RECORD_DECLARE(RandomStageSettingData)

struct ChapterExpParseData {
    std::int32_t ClearExp = 0;
    std::int32_t LoseExp = 0;
};
QORVEL_RECORD_DECLARE(ChapterExpParseData)

} // namespace Qorvel
