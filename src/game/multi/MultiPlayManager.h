#pragma once
// The race service: the season and its slot games as the season-info reply sends them, the race being played
// or watched, and the race rules over them. It lives across scene loads; the restart wipe takes it with the
// other services. Main thread only. Racers are keyed by nickname; race seconds count from the record's
// InGameInfo.StartTime to the server clock.

#include "app/SceneSingleton.h"
#include "engine/record/DateTime.h"
#include "state/records/FriendlyGameRoom.h"
#include "state/records/MultiPlayerRankInfo.h"
#include "state/records/MultiplayGameInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class MultiPlayManager : public SceneSingleton<MultiPlayManager> {
public:
    static constexpr std::string_view TypeName = "MultiPlayManager";

    // A racer as the rank rules compare it: nickname and stage.
    using RacerStage = std::pair<std::string, int>;

    std::int32_t MultiplaySeasonId = 0;
    // A race result changed the rift grade or points and the step-up popup has not shown it yet. Setting it
    // true first keeps the current point and grade as beforePoint and beforeGrade.
    bool isChangePoint() const { return _isChangePoint; }
    void SetIsChangePoint(bool value);
    std::int32_t beforePoint = 0;
    std::int32_t beforeGrade = 0;
    std::int32_t MultiplayRiftGrade = 0;
    std::int32_t MultiplayRiftPoint = 0;
    std::int32_t MultiPlaySeasonExp = 0;
    bool ProvideSeasonEquipment = false; // the current season's equipment was already handed out
    std::int32_t SeasonMaxScore = 0;     // the player's best score of the season
    // The season's slot games; a started race appends the same object it makes current.
    std::vector<std::shared_ptr<Qorvel::MultiplayGameInfo>> MultiplayGameInfo;
    std::shared_ptr<Qorvel::MultiplayGameInfo> CurrentMultiGameInfo; // none outside a race
    std::int32_t MatchingMultiModeSlotIndex = -1;
    // The opponents' end records of the current race (first ChapterClear, else first GameOver, else none),
    // built on first read and kept until ResetMultiMode or the setter; null without a current race.
    const std::vector<Qorvel::MultiEnemyClearData>* MultiEnemyClearDataList();
    void SetMultiEnemyClearDataList(std::optional<std::vector<Qorvel::MultiEnemyClearData>> list);
    std::optional<Qorvel::FriendlyGameRoom> FriendlyGameRoom;

    // Forgets the current race, the end records and the matched slot; the season and its slots stay.
    void ResetMultiMode();

    // The stage a racer stands on at a race second: past its PlayTime its highest stage, else the stage of
    // its first entry ending after the second, else its highest; 1 for a racer without entries.
    static int GetStage(const Qorvel::MultiplayUser& user, double playTime);
    // The same at a date, counted from the current race's start (from the date itself without one).
    int GetStage(const Qorvel::MultiplayUser& user, engine::DateTime time) const;
    // When the racer ended `stage` (its entry stage - 1); none when its history is shorter.
    static std::optional<double> GetHistoryElapsedTime(const Qorvel::MultiplayUser& user, int stage);
    // The local player as a racer of the slot: profile identity, the live run's clear seconds (the slot
    // record's without a run), a PlayTime that never ends. A missing list or slot summary is logged.
    Qorvel::MultiplayUser GetPlayer(int slotIndex) const;
    // The slot record's opponents in order, then GetPlayer; the local racer alone without a record.
    std::vector<Qorvel::MultiplayUser> GetPlayers(int slotIndex) const;
    // -1 when a ranks before b, 1 after, 0 level: the higher stage first; on one stage above 1 the one that
    // ended the stage before earlier (a racer without that entry after one with it). Racers found by nickname
    // (the first) among GetPlayers of the slot; the second form uses the current race's slot.
    int CompareUserRank(const RacerStage& a, const RacerStage& b, int slotIndex) const;
    int CompareUserRank(const std::pair<int, std::string>& a, const std::pair<int, std::string>& b) const;
    // Nickname -> live rank (1 first) of the current race's slot, else of `slot`: the opponents at the
    // record's race second and the player on its map's current stage (the live run's map when the run is that
    // record's game). The local player alone without a record; a repeated nickname keeps its first rank.
    std::map<std::string, int> GetCurrentRankList_Key_NickName(int slot);
    // Rank (1 first) -> nickname over the current race, the player on the live run's current stage; empty
    // without a current race.
    std::map<int, std::string> GetCurrentRankList_Key_Rank() const;
    // The moments at which an opponent of the current race changes stage, each with every opponent's stage
    // then; only future moments plus the latest past one, by time. Null without a current race.
    std::optional<std::vector<Qorvel::MultiPlayerRankInfo>> SortRankInfos() const;

    // Race seconds of a slot game at the server clock now (0 without its summary).
    static double RaceSeconds(const Qorvel::MultiplayGameInfo& game);
    // The first slot game of the slot, or null.
    Qorvel::MultiplayGameInfo* FindSlot(int slotIndex) const;

private:
    bool _isChangePoint = false;
    std::optional<std::vector<Qorvel::MultiEnemyClearData>> _multiEnemyClearDataList;
};
