#pragma once
// The chapter map of a run: stage nodes in map order, where each is drawn, and which are cleared.

#include "data/enums/QorvelEnums.h"
#include "data/rows/MonsterData.h"
#include "engine/record/RecordInfo.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Qorvel {

// One stage node; its type travels as the description text ("보스전투").
struct UserStage {
    int Id = 0;
    StageType Type = StageType::None;
    int MonsterMinP = 0; // monster level bounds, read only by the developer pattern scene
    int MonsterMaxP = 0;
    int EventMinP = 0;                   // carried
    int EventMaxP = 0;                   // carried
    std::map<int, std::string> Monsters; // pivot (1 to 3) -> monster id
    std::optional<std::string> EventId;  // event row id of an event stage
    int EventSelect = 0;                 // option chosen in the event
};
QORVEL_RECORD_DECLARE(UserStage)

struct StagePositionInfo {
    int Id = 0;    // stage id
    int Index = 0; // drawing slot on the map
};
QORVEL_RECORD_DECLARE(StagePositionInfo)

struct ChapterInfo {
    int Id = 0; // chapter setting row id
    int CurrentStageID = 0;
    std::vector<UserStage> StageList;
    std::vector<StagePositionInfo> StagePositionList;
    std::vector<int> ClearList;                           // cleared stage ids in clear order
    int EventSettingProb = 0;                             // carried
    std::vector<MonsterDetailData> normalPickMonsterList; // carried
    std::vector<MonsterDetailData> elitePickMonsterList;  // carried
    std::vector<MonsterDetailData> bossPickMonsterList;   // carried
    int AbnormalCurseProb = 0;                            // carried
    // Stages shown as random blocks; absent until the server sends it (readers take absent as empty).
    std::optional<std::vector<int>> RandomBlockList;

    // True when there are stages and as many clears as stages.
    bool IsClear() const;
    // The first node whose Id is CurrentStageID; null when none.
    UserStage* GetCurrentStage();
    const UserStage* GetCurrentStage() const;
    // Dumps the nodes and their monsters at information level.
    void Log() const;
};
QORVEL_RECORD_DECLARE(ChapterInfo)

} // namespace Qorvel
