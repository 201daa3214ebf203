#pragma once
// Rules over the race and friendly-room records: the local player's race entry built from the run's stage
// clear seconds, and the friendly-room notices applied to the current room. Main thread only.

#include "state/records/FriendlyGameRoom.h"
#include "state/records/InGameInfo.h"
#include "state/records/InGameInfoSimple.h"
#include "state/records/MultiplayUser.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace util {

// One StageClear step per (stage, clear second) pair, in rising stage order whatever the order of the
// pairs, so that entry i is the end of the i-th stage as the race reads it.
std::vector<Qorvel::PlayHistory> GetLocalPlayHistories(std::vector<std::pair<int, int>> stageClearSecs);

// The same for any map of stage id to clear second (the run's or a slot summary's StageClearSecs).
template <class Map> std::vector<Qorvel::PlayHistory> GetLocalPlayHistories(const Map& stageClearSecs) {
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(stageClearSecs.size());
    for (const auto& [stage, second] : stageClearSecs) {
        pairs.emplace_back(static_cast<int>(stage), static_cast<int>(second));
    }
    return GetLocalPlayHistories(std::move(pairs));
}

// The local player's history: from the live run's StageClearSecs, or the slot summary's when there is no
// run; empty when there is neither.
std::vector<Qorvel::PlayHistory> GetLocalPlayHistories(const Qorvel::InGameInfo* run,
                                                       const Qorvel::InGameInfoSimple* slotSummary);

// The local player as the race holds it: the given identity and history, a play time that never ends
// (the largest int), not cleared, shown at once.
Qorvel::MultiplayUser CreateLocalMultiplayUser(std::int64_t userId, std::optional<std::string> nickname,
                                               int characterId, std::optional<std::string> characterSkinId,
                                               std::vector<Qorvel::PlayHistory> playHistories);

// Applies a pushed join or state notice: when roomId is the room's RoomId, the first player with the
// user's UserId is replaced by it, or the user is appended when none has it, and true is returned.
// A notice for another room changes nothing and gives false.
bool UpdateFriendlyGameUser(Qorvel::FriendlyGameRoom& room, std::string_view roomId,
                            const Qorvel::FriendlyGameUser& user);

} // namespace util
