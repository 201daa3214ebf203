#pragma once
// The parsed chapter cells. StageSettingOptionsParseData also travels in the server's chapter-move
// message, keyed by its field names.

#include "data/enums/DefineEnums.h"
#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Qorvel {

// Open_Condition: 없음, 챕터클리어:<chapter id> or 아이템소지:<equipment id>.
struct ChapterOpenConditionParseData {
    Define::ChapterOpenConditionType chapterOpenConditionType = Define::ChapterOpenConditionType::None;
    std::optional<std::string> value; // nothing when the cell has no ':'
};
QORVEL_RECORD_DECLARE(ChapterOpenConditionParseData)

// The 일반전투 and 엘리트전투 entries of RewardInfo. The three rates have no cell entry.
struct StageTypeRewardProbParseData {
    std::int32_t Badge = 0;
    std::int32_t Card = 0;
    std::int32_t InstanceBuffProb = 0;
    std::int32_t RemoveCardRate = 0;
    std::int32_t EquipmentCardRate = 0;
    std::int32_t MedicalKitRate = 0;
};
QORVEL_RECORD_DECLARE(StageTypeRewardProbParseData)

// RewardInfo. The client reads only the four advert ids; Boss, EtcItem and StartPointProb have no
// cell entry.
struct StageRewardInfoParseData {
    std::optional<StageTypeRewardProbParseData> Normal;
    std::optional<StageTypeRewardProbParseData> Elite;
    std::optional<StageTypeRewardProbParseData> Boss;
    std::int32_t Card = 0;
    std::int32_t EtcItem = 0;
    std::int32_t StartPointBuff = 0;
    std::int32_t StartPointProb = 0;
    std::int32_t VendingMachine = 0;
    std::string StartPointAd;
    std::string VendingMachineAd;
    std::string EventSkipAd;
    std::string RestAreaAd;
};
QORVEL_RECORD_DECLARE(StageRewardInfoParseData)

// StageSettingOptions. RandomBlockCount (물음표블록개수) only ever comes from the server.
struct StageSettingOptionsParseData {
    std::int32_t EliteProbInitNumber = 0;
    std::int32_t EliteProbAddNumber = 0;
    std::int32_t EventProbInitNumber = 0;
    std::int32_t EventProbAddNumber = 0;
    std::int32_t NormalProbInitNumber = 0;
    std::int32_t CookProbInitNumber = 0;
    std::int32_t CookProbAddNumber = 0;
    std::int32_t RandomBlockCount = 0;
};
QORVEL_RECORD_DECLARE(StageSettingOptionsParseData)

// StageSet_Prob. AbnormalProb has no cell entry.
struct StageSetProbParseData {
    std::int32_t Stage = 0;
    std::int32_t Event = 0;
    std::int32_t AbnormalProb = 0;
};
QORVEL_RECORD_DECLARE(StageSetProbParseData)

// A chapter reward information cell: each case's value as written.
struct ChapterRewardParseData {
    std::string FirstClear;
    std::string NormalClear;
    std::string GameOver;
};
QORVEL_RECORD_DECLARE(ChapterRewardParseData)

// A chapter-type reward cell; only Badge has a cell entry.
struct ChapterTypeRewardProbData {
    std::vector<std::int32_t> ReinforeceScroll;
    std::vector<std::int32_t> UpgradeScroll;
    std::vector<std::int32_t> Equipment;
    std::int32_t Badge = 0;
    std::int32_t Cash = 0;
};
QORVEL_RECORD_DECLARE(ChapterTypeRewardProbData)

} // namespace Qorvel
