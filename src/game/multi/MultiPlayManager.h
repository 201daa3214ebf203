#pragma once
// The race service: the season and its slot games as the season-info reply sends them, and the race being
// played or watched. It lives across scene loads; the restart wipe takes it with the other services.

#include "app/SceneSingleton.h"
#include "state/records/MultiplayGameInfo.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class MultiPlayManager : public SceneSingleton<MultiPlayManager> {
public:
    static constexpr std::string_view TypeName = "MultiPlayManager";

    std::int32_t MultiplaySeasonId = 0;
    bool ProvideSeasonEquipment = false; // the current season's equipment was already handed out
    std::int32_t MatchingMultiModeSlotIndex = -1;
    std::vector<Qorvel::MultiplayGameInfo> MultiplayGameInfo; // the season's slot games
    std::optional<Qorvel::MultiplayGameInfo> CurrentMultiGameInfo; // none outside a race
    bool isChangePoint = false;
    std::int32_t MultiplayRiftGrade = 0;
    std::int32_t MultiplayRiftPoint = 0;
    std::int32_t SeasonMaxScore = 0;     // the player's best score of the season
    std::int32_t MultiPlaySeasonExp = 0; // season experience

    // Forgets the current race, the opponents' clear data and the matched slot.
    void ResetMultiMode();
};
