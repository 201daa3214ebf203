#pragma once
// The friendly room as the friendly-room replies send it, its players (also the `User` of the pushed
// join and state notices), and the unused per-user room line.

#include "data/enums/DefineEnums.h"
#include "engine/record/DateTime.h"
#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qorvel {

struct FriendlyGameUser {
    std::int64_t UserId = 0; // the room's player list is updated by it
    std::string Name;
    int CharacterId = 0;
    int Stage = 0; // stage reached
    Define::ChapterClearType ClearType = Define::ChapterClearType::NONE;
    engine::DateTime ClearTime; // time of the clear or defeat
    bool OutGame = false;       // the player has left the game
};
QORVEL_RECORD_DECLARE(FriendlyGameUser)

struct FriendlyGameRoom {
    int SeasonId = 0;
    std::string RoomId; // pushed notices apply only to the room with their RoomId
    std::int64_t OwnerId = 0;
    int ChapterId = 0;
    Define::GameStateType StateType = Define::GameStateType::None;
    engine::DateTime CreateTime;
    engine::DateTime StartTime;
    engine::DateTime EndTime; // a room Completed or past this time is cancelled by the client
    std::vector<FriendlyGameUser> Players;
};
QORVEL_RECORD_DECLARE(FriendlyGameRoom)

// A server line of a player's room; no message of the client carries it.
struct UserFriendlyGameInfo {
    std::int64_t UserId = 0;
    int SeasonId = 0;
    std::string RoomId;
};
QORVEL_RECORD_DECLARE(UserFriendlyGameInfo)

} // namespace Qorvel
