#pragma once
// Rows of the run-option files the client reads: medical-kit heals ("MedicalKitSetting.json"), the
// price of a battle restart ("BattleRestart.json"), the labels of the score lines ("ScoreInfo.json")
// and the statistics missions count ("Statistic.json").

#include "data/enums/QorvelEnums.h"
#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct MedicalKitSettingData {
    int Id = 0;    // the kit id a stage reward carries
    int Value = 0; // percent of the run's maximum hit points restored
};
QORVEL_RECORD_DECLARE(MedicalKitSettingData)

// The row with Id 1 is the live setting. The counts are applied by the server.
struct BattleRestartData {
    int Id = 0;
    int SingleCount = 0;
    int MultiCount = 0;
    std::string NeedItem1; // item-form cell: the ticket price, its first entry
    std::string NeedItem2; // item-form cell: the cash price, its first entry
    std::string AdId;      // advert row offered for a free restart
};
QORVEL_RECORD_DECLARE(BattleRestartData)

struct ScoreInfoData {
    int Id = 0;            // a Define::ScoreInfoEnum value
    std::string StringKey; // string-table key of the score line's label
    std::string Value;     // design note, not read
};
QORVEL_RECORD_DECLARE(ScoreInfoData)

struct StatisticData {
    int Id = 0;
    StatisticType Type{};
    StatisticRecordType RecordType{};
    StatisticUpdateType UpdateType{};
};
QORVEL_RECORD_DECLARE(StatisticData)

} // namespace Qorvel
