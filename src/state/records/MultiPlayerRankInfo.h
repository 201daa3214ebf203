#pragma once
// Records the race builds for itself and never sends: one moment of the rank-change timetable, and an
// opponent's ending step.

#include "engine/record/OrderedMap.h"
#include "state/records/MultiplayUser.h"

#include <optional>
#include <string>
#include <utility>

namespace Qorvel {

struct MultiPlayerRankInfo {
    // A moment holding one player's stage.
    MultiPlayerRankInfo(double alertTime, std::string nickname, int stage) : AlertTime(alertTime) {
        PlayerStageLocation.try_emplace(std::move(nickname), stage);
    }

    double AlertTime = 0; // race second at which the ranking changes
    // nickname -> stage, in the order the names were added: the live rank list ranks ties in it.
    engine::OrderedMap<std::string, int> PlayerStageLocation;
};

struct MultiEnemyClearData {
    std::string Nickname;
    std::optional<Qorvel::PlayHistory> PlayHistory; // the opponent's ending step; nothing when none
};

} // namespace Qorvel
