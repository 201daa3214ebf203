#pragma once
// The race service: the season and its slot games as the season-info reply sends them, and the race being
// played or watched. It lives across scene loads; the restart wipe takes it with the other services.

#include "app/SceneSingleton.h"
#include "state/records/MultiplayGameInfo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MultiPlayManager : public SceneSingleton<MultiPlayManager> {
public:
    static constexpr std::string_view TypeName = "MultiPlayManager";

    std::int32_t MultiplaySeasonId = 0;
    bool ProvideSeasonEquipment = false; // the current season's equipment was already handed out
    std::int32_t MatchingMultiModeSlotIndex = -1;
    std::vector<Qorvel::MultiplayGameInfo> MultiplayGameInfo;      // the season's slot games
    std::optional<Qorvel::MultiplayGameInfo> CurrentMultiGameInfo; // none outside a race
    bool isChangePoint = false;
    std::int32_t MultiplayRiftGrade = 0;
    std::int32_t MultiplayRiftPoint = 0;
    std::int32_t SeasonMaxScore = 0;     // the player's best score of the season
    std::int32_t MultiPlaySeasonExp = 0; // season experience

    // Forgets the current race, the opponents' clear data and the matched slot.
    void ResetMultiMode();

    // The stage a racer stands on `elapsed` seconds into the race: the stage of the first history that ends
    // after it; the racer's highest history stage once past its PlayTime or its last history (0 without any).
    static int GetStage(const Qorvel::MultiplayUser& racer, double elapsed);
    // The player's own race entry: nickname, current skin, and one history per cleared stage of the held run
    // (its clear second), in clear order; PlayTime is the last of them.
    Qorvel::MultiplayUser GetPlayer(int slotIndex) const;
    // Nickname -> current rank (1 first) over the opponents and the player of a slot (-1: the current race), as
    // the race's rank source answers; empty without one.
    std::map<std::string, int> GetCurrentRankList_Key_NickName(int slotIndex) const;
    // Where the ranks come from; the race mode binds its calculation here.
    std::function<std::map<std::string, int>(int slotIndex)> RankListSource;
};
