#pragma once
// The current chapter run as the server last sent it.
// To be completed with the chapter run state: only the run's identity is declared so far.

#include "data/enums/GameEnums.h"
#include "engine/record/Record.h"

#include <cstdint>

namespace Qorvel {

struct InGameInfo {
    std::int64_t UserId = 0; // owner of the run
    std::int64_t GameId = 0; // server id of the run
    Define::GameType GameType = Define::GameType::None;
};
QORVEL_RECORD(InGameInfo, QORVEL_FIELD(UserId), QORVEL_FIELD(GameId), QORVEL_FIELD(GameType))

} // namespace Qorvel
