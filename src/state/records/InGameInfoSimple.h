#pragma once
// The summary of one run inside a multiplayer slot: its times, state and chapter map.

#include "data/enums/DefineEnums.h"
#include "engine/record/DateTime.h"
#include "engine/record/Record.h"
#include "state/records/ChapterInfo.h"
#include "state/records/UserCharacter.h"

#include <cstdint>
#include <map>
#include <optional>

namespace Qorvel {

struct InGameInfoSimple {
    std::int64_t UserId = 0;                            // carried
    std::int64_t GameId = 0;                            // finds the slot game of the live run
    Define::GameType GameType = Define::GameType::None; // carried
    Define::GameStateType GameStateType = Define::GameStateType::None;
    Define::ChapterClearType ClearType = Define::ChapterClearType::NONE;
    engine::DateTime StartTime;        // race seconds count from it
    engine::DateTime EndTime;          // end of the race window
    int ClearTimeSec = 0;              // carried
    std::map<int, int> StageClearSecs; // stage id -> clear second
    int TotalScore = 0;                // carried
    int CurrentStage = 0;              // carried
    std::optional<Qorvel::ChapterInfo> ChapterInfo;
    UserCharacter Character; // carried
    int SeasonId = 0;
    int SeasonGrade = 0; // carried
    int SeasonExp = 0;   // carried
};
QORVEL_RECORD(InGameInfoSimple, QORVEL_FIELD(UserId), QORVEL_FIELD(GameId), QORVEL_FIELD(GameType),
              QORVEL_FIELD(GameStateType), QORVEL_FIELD(ClearType), QORVEL_FIELD(StartTime), QORVEL_FIELD(EndTime),
              QORVEL_FIELD(ClearTimeSec), QORVEL_FIELD(StageClearSecs), QORVEL_FIELD(TotalScore),
              QORVEL_FIELD(CurrentStage), QORVEL_FIELD(ChapterInfo), QORVEL_FIELD(Character), QORVEL_FIELD(SeasonId),
              QORVEL_FIELD(SeasonGrade), QORVEL_FIELD(SeasonExp))

} // namespace Qorvel
