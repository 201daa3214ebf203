#pragma once
// The race records as the server sends them: a recorded player of a slot game with its play history,
// the lines of a race result and of the season ranking, and the unused matching line.

#include "data/enums/DefineEnums.h"
#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Qorvel {

// One recorded step of a run. The race reads entry i of a history as the end of stage i + 1.
struct PlayHistory {
    double ElapsedTime = 0; // seconds from the race start
    int Stage = 0;          // the stage the step ended
    Define::HistoryStateType StateType = Define::HistoryStateType::None;
};
QORVEL_RECORD_DECLARE(PlayHistory)

// One recorded player of a slot game; the race keys players by Nickname.
struct MultiplayUser {
    std::int64_t UserId = 0;
    std::optional<std::string> Nickname;
    int CharacterId = 0;
    std::optional<std::string> CharacterSkinId;
    int PlayTime = 0; // seconds the recorded run lasted; from then on the player stands on its last stage
    bool IsClear = false;
    std::vector<PlayHistory> PlayHistories;
    float waitTime = 0; // set by the waiting room: seconds before the player shows as matched
};
QORVEL_RECORD_DECLARE(MultiplayUser)

// One line of a race result.
struct MultiplayScore {
    std::int64_t UserId = 0; // the own line is recognised by it
    int Rank = 0;            // 1 first
    std::string Nickname;
    int CharacterId = 0;
    int Score = 0;
};
QORVEL_RECORD_DECLARE(MultiplayScore)

// One line of the season ranking; the own line is found by Nickname.
struct RankingEntry {
    std::int64_t UserId = 0;
    int Rank = 0; // 1 first
    int Grade = 0;
    int GameScore = 0;
    std::string Nickname;
    int CharacterId = 0; // its default skin is the thumbnail
};
QORVEL_RECORD_DECLARE(RankingEntry)

// A matching line of the server; no message of the client carries it.
struct MultiPlayMatching {
    std::string Nickname;
    int CharacterId = 0;
    int Grade = 0;
    bool IsClear = false;
    int PlayTime = 0;
    int Stage = 0;
    int Score = 0;
};
QORVEL_RECORD_DECLARE(MultiPlayMatching)

} // namespace Qorvel
