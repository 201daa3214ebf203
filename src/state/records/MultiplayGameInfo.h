#pragma once
// One slot game of the season as the season-info, multiplay-info and multiplay-start replies send it: the
// run summary and the matched opponents.

#include "engine/record/RecordInfo.h"
#include "state/records/InGameInfoSimple.h"
#include "state/records/MultiplayUser.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Qorvel {

struct MultiplayGameInfo {
    std::int64_t UserId = 0; // carried
    int SlotIndex = 0;       // the season slot (door); slot games are matched by it
    std::int64_t GameId = 0;
    std::optional<InGameInfoSimple> InGameInfo; // nothing until the server sends a run summary
    std::vector<MultiplayUser> Players;         // the matched opponents, in the server's order
};
QORVEL_RECORD_DECLARE(MultiplayGameInfo)

} // namespace Qorvel
