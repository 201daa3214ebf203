/*
 * Turns stage clear seconds into the local player's race history and entry, and applies
 * friendly-room notices to a room. The pointer overload of GetLocalPlayHistories picks the source
 * of the seconds, and the pair overload sorts them and builds the steps. The resulting list can
 * then be passed to CreateLocalMultiplayUser. UpdateFriendlyGameUser is separate from that path
 * and edits the caller's room in place.
 */
#include "state/rules/MultiplayerRules.h"

#include <algorithm>

namespace util {

// Takes the pairs by value so it can sort its own copy: (3,95), (1,30), (2,61) come out as 30, 61,
// 95. Pairs with the same stage are all kept, in the order given.
std::vector<Qorvel::PlayHistory> GetLocalPlayHistories(std::vector<std::pair<int, int>> stageClearSecs) {
    // Readers take entry i as stage i + 1, so the order of the source map must not leak through.
    std::stable_sort(stageClearSecs.begin(), stageClearSecs.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    std::vector<Qorvel::PlayHistory> histories;
    histories.reserve(stageClearSecs.size());
    for (const auto& [stage, second] : stageClearSecs) {
        histories.push_back(Qorvel::PlayHistory{
            .ElapsedTime = static_cast<double>(second),
            .Stage = stage,
            .StateType = Define::HistoryStateType::StageClear,
        });
    }
    return histories;
}

std::vector<Qorvel::PlayHistory> GetLocalPlayHistories(const Qorvel::InGameInfo* run,
                                                       const Qorvel::InGameInfoSimple* slotSummary) {
    // A run that is present wins even when it has no clear seconds yet; the summary is not
    // consulted then.
    if (run) {
        return GetLocalPlayHistories(run->StageClearSecs);
    }
    if (slotSummary) {
        return GetLocalPlayHistories(slotSummary->StageClearSecs);
    }
    return {};
}

Qorvel::MultiplayUser CreateLocalMultiplayUser(std::int64_t userId, std::optional<std::string> nickname,
                                               int characterId, std::optional<std::string> characterSkinId,
                                               std::vector<Qorvel::PlayHistory> playHistories) {
    Qorvel::MultiplayUser user;
    user.UserId = userId;
    user.Nickname = std::move(nickname);
    user.CharacterId = characterId;
    user.CharacterSkinId = std::move(characterSkinId);
    user.PlayTime = std::numeric_limits<int>::max();
    user.IsClear = false;
    user.PlayHistories = std::move(playHistories);
    user.waitTime = 0;
    return user;
}

bool UpdateFriendlyGameUser(Qorvel::FriendlyGameRoom& room, std::string_view roomId,
                            const Qorvel::FriendlyGameUser& user) {
    if (room.RoomId != roomId) {
        return false;
    }
    // Matching on UserId keeps a repeated notice from adding the player twice. A match is
    // overwritten as a whole and keeps its place in the list.
    auto found = std::find_if(room.Players.begin(), room.Players.end(),
                              [&](const Qorvel::FriendlyGameUser& player) { return player.UserId == user.UserId; });
    if (found != room.Players.end()) {
        *found = user;
    } else {
        room.Players.push_back(user);
    }
    return true;
}

} // namespace util
