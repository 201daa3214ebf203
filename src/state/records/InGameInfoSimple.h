#pragma once
// The summary of one run inside a multiplayer slot: its times, state and chapter map.

#include "data/enums/DefineEnums.h"
#include "engine/record/DateTime.h"
#include "engine/record/RecordInfo.h"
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
QORVEL_RECORD_DECLARE(InGameInfoSimple)

} // namespace Qorvel
