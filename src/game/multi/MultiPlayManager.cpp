/*
 * Holds the season's race records and works out from them who stands where at a given race second.
 * Opponents are judged by their recorded play histories: GetStage turns a second into a stage, and
 * CompareRacers breaks ties on the time the previous stage ended. GetPlayer builds the local
 * player as one more racer, so the rank lists and CompareUserRank apply one rule to everyone.
 * SortRankInfos works from the opponents' histories alone and lists their stage changes.
 */
#include "game/multi/MultiPlayManager.h"

#include "engine/Log.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "state/rules/MultiplayerRules.h"
#include "ui/TimeManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

namespace {

const engine::Logger RaceLog{"multi"};

// Subtracts whole ticks first and divides as doubles, so fractions of a second survive. The result
// is negative when `to` lies before `from`.
double SecondsBetween(engine::DateTime from, engine::DateTime to) {
    return static_cast<double>(to.Ticks() - from.Ticks()) / static_cast<double>(engine::DateTime::TicksPerSecond);
}

int HighestStage(const Qorvel::MultiplayUser& user) {
    if (user.PlayHistories.empty()) {
        return 1; // a racer who has ended nothing yet is on the first stage
    }
    // Takes the maximum over all entries, so the result does not depend on their order.
    int highest = user.PlayHistories.front().Stage;
    for (const Qorvel::PlayHistory& history : user.PlayHistories) {
        highest = std::max(highest, history.Stage);
    }
    return highest;
}

// Racers without a nickname all get the empty name and so share one key in the lookups.
std::string NameOf(const Qorvel::MultiplayUser& user) {
    return user.Nickname.value_or("");
}

std::string LocalNickname() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    return state && state->UserInfo ? state->UserInfo->NickName.value_or("") : std::string{};
}

// Returns 0 when there is no run, map or current stage, which ranks below a racer on stage 1.
int LiveStageId() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    if (!state || !state->InGameInfo || !state->InGameInfo->ChapterInfo) {
        return 0;
    }
    const Qorvel::UserStage* stage = state->InGameInfo->ChapterInfo->GetCurrentStage();
    return stage ? stage->Id : 0;
}

// The rank rule over racers already looked up: the higher stage first; on one stage above 1 the earlier end
// of the stage before, a racer without that entry after one with it.
int CompareRacers(const Qorvel::MultiplayUser* a, int aStage, const Qorvel::MultiplayUser* b, int bStage) {
    if (aStage != bStage) {
        return aStage > bStage ? -1 : 1;
    }
    // Stage 1 has no stage before it to compare, so racers on it are level.
    if (aStage <= 1) {
        return 0;
    }
    // Both stages are equal here. For two racers on stage 3 the ends of stage 2 decide: 41.5 s
    // ranks before 44.0 s. A null racer counts as one without the entry.
    const std::optional<double> aTime = a ? MultiPlayManager::GetHistoryElapsedTime(*a, aStage - 1) : std::nullopt;
    const std::optional<double> bTime = b ? MultiPlayManager::GetHistoryElapsedTime(*b, bStage - 1) : std::nullopt;
    if (aTime && bTime) {
        return *aTime < *bTime ? -1 : (*aTime > *bTime ? 1 : 0);
    }
    if (aTime.has_value() != bTime.has_value()) {
        return aTime ? -1 : 1;
    }
    return 0;
}

// The result points into `racers` and is valid only while that vector lives unchanged. With a
// repeated name the first racer wins.
const Qorvel::MultiplayUser* FindRacer(const std::vector<Qorvel::MultiplayUser>& racers, const std::string& name) {
    auto it = std::find_if(racers.begin(), racers.end(),
                           [&](const Qorvel::MultiplayUser& racer) { return NameOf(racer) == name; });
    return it == racers.end() ? nullptr : &*it;
}

// One line of a ranking. Racer is not owned and serves only for its history; it may be null. Stage
// is worked out before sorting, so the comparison never reads the clock and stays consistent
// during the sort.
struct RankedRacer {
    const Qorvel::MultiplayUser* Racer = nullptr;
    std::string Nickname;
    int Stage = 0;
};

// Orders by the rank rule, racers that compare level keeping their order.
void SortRacers(std::vector<RankedRacer>& racers) {
    std::stable_sort(racers.begin(), racers.end(), [](const RankedRacer& a, const RankedRacer& b) {
        return CompareRacers(a.Racer, a.Stage, b.Racer, b.Stage) < 0;
    });
}

} // namespace

void MultiPlayManager::SetIsChangePoint(bool value) {
    // Call this with true before writing the new values. With 120 points, true and then a write of
    // 150 leaves beforePoint at 120; a second true after that write would move it to 150. Passing
    // false leaves both kept values alone.
    if (value) {
        beforePoint = MultiplayRiftPoint;
        beforeGrade = MultiplayRiftGrade;
    }
    _isChangePoint = value;
}

const std::vector<Qorvel::MultiEnemyClearData>* MultiPlayManager::MultiEnemyClearDataList() {
    if (!CurrentMultiGameInfo) {
        return nullptr;
    }
    // Built once per race, so later changes to the histories do not show in it. The returned
    // pointer leads into this member and must not be used after ResetMultiMode or the setter.
    if (!_multiEnemyClearDataList) {
        std::vector<Qorvel::MultiEnemyClearData> list;
        list.reserve(CurrentMultiGameInfo->Players.size());
        for (const Qorvel::MultiplayUser& opponent : CurrentMultiGameInfo->Players) {
            Qorvel::MultiEnemyClearData data;
            data.Nickname = NameOf(opponent);
            // The whole history is searched for a clear before any game over is considered, so a
            // clear wins even when it stands later. With neither, PlayHistory keeps its default.
            for (const Define::HistoryStateType kind :
                 {Define::HistoryStateType::ChapterClear, Define::HistoryStateType::GameOver}) {
                auto it = std::find_if(opponent.PlayHistories.begin(), opponent.PlayHistories.end(),
                                       [kind](const Qorvel::PlayHistory& h) { return h.StateType == kind; });
                if (it != opponent.PlayHistories.end()) {
                    data.PlayHistory = *it;
                    break;
                }
            }
            list.push_back(std::move(data));
        }
        _multiEnemyClearDataList = std::move(list);
    }
    return &*_multiEnemyClearDataList;
}

void MultiPlayManager::SetMultiEnemyClearDataList(std::optional<std::vector<Qorvel::MultiEnemyClearData>> list) {
    // Passing no list drops the kept one, and the next read during a race builds it again.
    _multiEnemyClearDataList = std::move(list);
}

void MultiPlayManager::ResetMultiMode() {
    // Drops only this reference: a record that is also in MultiplayGameInfo lives on there. The
    // end records go with it, since they would otherwise be returned for the next race.
    CurrentMultiGameInfo.reset();
    _multiEnemyClearDataList.reset();
    MatchingMultiModeSlotIndex = -1;
}

int MultiPlayManager::GetStage(const Qorvel::MultiplayUser& user, double playTime) {
    if (playTime > static_cast<double>(user.PlayTime)) {
        return HighestStage(user);
    }
    // Relies on entries being in order of time. With stage 1 ending at 30 s and stage 2 at 70 s,
    // second 50 gives stage 2. The comparison is strict, so second 30 itself already gives stage
    // 2.
    for (const Qorvel::PlayHistory& history : user.PlayHistories) {
        if (history.ElapsedTime > playTime) {
            return history.Stage;
        }
    }
    return HighestStage(user);
}

int MultiPlayManager::GetStage(const Qorvel::MultiplayUser& user, engine::DateTime time) const {
    // Without a current race the start equals `time`, so the stage is the one at second 0.
    const engine::DateTime start =
        CurrentMultiGameInfo && CurrentMultiGameInfo->InGameInfo ? CurrentMultiGameInfo->InGameInfo->StartTime : time;
    return GetStage(user, SecondsBetween(start, time));
}

std::optional<double> MultiPlayManager::GetHistoryElapsedTime(const Qorvel::MultiplayUser& user, int stage) {
    // The position in the history counts, not the entry's Stage field: with three entries, stage 3
    // reads index 2 and stage 4 has none. The lower bound keeps stage 0 from becoming a huge
    // unsigned index.
    if (stage < 1 || static_cast<std::size_t>(stage) > user.PlayHistories.size()) {
        return std::nullopt;
    }
    return user.PlayHistories[static_cast<std::size_t>(stage - 1)].ElapsedTime;
}

double MultiPlayManager::RaceSeconds(const Qorvel::MultiplayGameInfo& game) {
    if (!game.InGameInfo) {
        return 0;
    }
    return SecondsBetween(game.InGameInfo->StartTime, TimeManager::GetCurrentDateTime());
}

// Null entries are passed over. The record stays owned by the list, and the pointer is writable
// although the method is const; GetCurrentRankList_Key_NickName updates the map through it.
Qorvel::MultiplayGameInfo* MultiPlayManager::FindSlot(int slotIndex) const {
    for (const std::shared_ptr<Qorvel::MultiplayGameInfo>& game : MultiplayGameInfo) {
        if (game && game->SlotIndex == slotIndex) {
            return game.get();
        }
    }
    return nullptr;
}

Qorvel::MultiplayUser MultiPlayManager::GetPlayer(int slotIndex) const {
    if (MultiplayGameInfo.empty()) {
        RaceLog.Error("MultiplayGameInfo is null");
    }
    const Qorvel::MultiplayGameInfo* game = FindSlot(slotIndex);
    // Neither log ends the call. A racer is still built from whatever is present, with user id -1
    // without client state and null for a missing run or summary.
    if (!game || !game->InGameInfo) {
        RaceLog.Error(fmt::format("MultiplayGameInfo(IngameInfoSimple) slot number {0} is null", slotIndex));
    }
    const ClientGlobalData* state = ClientGlobalData::Instance();
    const Qorvel::InGameInfo* run = state ? state->InGameInfo.get() : nullptr;
    const Qorvel::InGameInfoSimple* summary = game && game->InGameInfo ? &*game->InGameInfo : nullptr;
    std::optional<std::string> nickname;
    int characterId = 0;
    std::optional<std::string> skinId;
    if (state && state->UserInfo) {
        nickname = state->UserInfo->NickName;
        if (const Qorvel::UserCharacter* character = state->UserInfo->GetCurrentCharacter()) {
            characterId = character->Id;
            skinId = character->CurrentSkinId;
        }
    }
    return util::CreateLocalMultiplayUser(state ? state->UserId() : -1, std::move(nickname), characterId,
                                          std::move(skinId), util::GetLocalPlayHistories(run, summary));
}

std::vector<Qorvel::MultiplayUser> MultiPlayManager::GetPlayers(int slotIndex) const {
    std::vector<Qorvel::MultiplayUser> players;
    if (const Qorvel::MultiplayGameInfo* game = FindSlot(slotIndex)) {
        players = game->Players;
    }
    // The local player goes last, so a lookup by name finds an opponent of the same nickname
    // first.
    players.push_back(GetPlayer(slotIndex));
    return players;
}

int MultiPlayManager::CompareUserRank(const RacerStage& a, const RacerStage& b, int slotIndex) const {
    // The record supplies only the histories; the stages compared are the caller's. The list is a
    // fresh copy, which keeps the found pointers valid for the comparison.
    const std::vector<Qorvel::MultiplayUser> racers = GetPlayers(slotIndex);
    return CompareRacers(FindRacer(racers, a.first), a.second, FindRacer(racers, b.first), b.second);
}

int MultiPlayManager::CompareUserRank(const std::pair<int, std::string>& a,
                                      const std::pair<int, std::string>& b) const {
    if (!CurrentMultiGameInfo) {
        // Without histories only the stages can decide, and equal stages are level.
        return CompareRacers(nullptr, a.first, nullptr, b.first);
    }
    // This form takes stage first and nickname second, so each pair is turned round for the other
    // one.
    return CompareUserRank({a.second, a.first}, {b.second, b.first}, CurrentMultiGameInfo->SlotIndex);
}

std::map<std::string, int> MultiPlayManager::GetCurrentRankList_Key_NickName(int slot) {
    if (CurrentMultiGameInfo) {
        slot = CurrentMultiGameInfo->SlotIndex;
    }
    std::map<std::string, int> ranks;
    Qorvel::MultiplayGameInfo* game = FindSlot(slot);
    if (!game) {
        ranks.emplace(LocalNickname(), 1);
        return ranks;
    }
    // Only the run of this very game moves its map: a watched slot keeps its own.
    const ClientGlobalData* state = ClientGlobalData::Instance();
    if (state && state->InGameInfo && game->InGameInfo && state->InGameInfo->GameId == game->InGameInfo->GameId) {
        // Must come before GetPlayer and the stage lookup below, which both read this record's
        // summary.
        game->InGameInfo->ChapterInfo = state->InGameInfo->ChapterInfo;
    }
    const double t = RaceSeconds(*game);
    // Has to outlive the sort, because the local player's line may point to it.
    const Qorvel::MultiplayUser me = GetPlayer(slot);
    std::vector<RankedRacer> racers;
    racers.reserve(game->Players.size() + 1);
    for (const Qorvel::MultiplayUser& opponent : game->Players) {
        racers.push_back({&opponent, NameOf(opponent), GetStage(opponent, t)});
    }
    const Qorvel::UserStage* current =
        game->InGameInfo && game->InGameInfo->ChapterInfo ? game->InGameInfo->ChapterInfo->GetCurrentStage() : nullptr;
    racers.push_back({&me, NameOf(me), current ? current->Id : 0});
    // A repeated nickname is looked up as its first racer, as CompareUserRank does.
    for (RankedRacer& racer : racers) {
        // Only the history is looked up again; the stage stays the racer's own. An opponent's
        // history is used for the local player if the nicknames match.
        racer.Racer = FindRacer(game->Players, racer.Nickname);
        if (!racer.Racer && racer.Nickname == NameOf(me)) {
            racer.Racer = &me;
        }
    }
    SortRacers(racers);
    for (std::size_t i = 0; i < racers.size(); ++i) {
        // Positions are counted before repeats are dropped, so a rank can be missing: the order A,
        // B, B, C gives A 1, B 2 and C 4.
        ranks.try_emplace(racers[i].Nickname, static_cast<int>(i) + 1);
    }
    return ranks;
}

std::map<int, std::string> MultiPlayManager::GetCurrentRankList_Key_Rank() const {
    std::map<int, std::string> ranks;
    if (!CurrentMultiGameInfo) {
        return ranks;
    }
    const Qorvel::MultiplayGameInfo* slotGame = FindSlot(CurrentMultiGameInfo->SlotIndex);
    const double t = RaceSeconds(slotGame ? *slotGame : *CurrentMultiGameInfo);
    // The comparison looks racers up among the slot record's players, as CompareUserRank does.
    static const std::vector<Qorvel::MultiplayUser> noOpponents;
    // Without a slot record the opponents are found nowhere and have no history, so those on one
    // stage keep their order. The static empty vector gives the reference something lasting to
    // bind to.
    const std::vector<Qorvel::MultiplayUser>& known = slotGame ? slotGame->Players : noOpponents;
    const Qorvel::MultiplayUser me = GetPlayer(CurrentMultiGameInfo->SlotIndex);
    std::vector<RankedRacer> racers;
    racers.reserve(CurrentMultiGameInfo->Players.size() + 1);
    for (const Qorvel::MultiplayUser& opponent : CurrentMultiGameInfo->Players) {
        const std::string name = NameOf(opponent);
        racers.push_back({FindRacer(known, name), name, GetStage(opponent, t)});
    }
    const std::string myName = NameOf(me);
    const Qorvel::MultiplayUser* meFound = FindRacer(known, myName);
    // The stage comes from the live run, not from the slot record as in the nickname list, and
    // this method writes nothing back.
    racers.push_back({meFound ? meFound : &me, myName, LiveStageId()});
    SortRacers(racers);
    for (std::size_t i = 0; i < racers.size(); ++i) {
        // Each position is a new key, so a repeated nickname appears at every rank it holds.
        ranks.emplace(static_cast<int>(i) + 1, racers[i].Nickname);
    }
    return ranks;
}

std::optional<std::vector<Qorvel::MultiPlayerRankInfo>> MultiPlayManager::SortRankInfos() const {
    if (!CurrentMultiGameInfo) {
        return std::nullopt;
    }
    const std::vector<Qorvel::MultiplayUser>& opponents = CurrentMultiGameInfo->Players;
    std::vector<std::string> names;
    names.reserve(opponents.size());
    for (const Qorvel::MultiplayUser& opponent : opponents) {
        names.push_back(NameOf(opponent));
    }
    std::vector<Qorvel::MultiPlayerRankInfo> alerts;
    // Maps a moment to its index in `alerts`. An index stays right when the vector grows, where a
    // pointer would not. Only exactly equal seconds share an alert.
    std::unordered_map<double, std::size_t> byTime;
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        for (const Qorvel::PlayHistory& history : opponents[i].PlayHistories) {
            if (history.Stage == 1) {
                continue;
            }
            // The size before the append is the index the new alert will get. If A has an entry
            // for stage 2 at 42.0 s and B one for stage 3 at 42.0 s, B joins A's alert and no
            // second one is made.
            auto [found, added] = byTime.try_emplace(history.ElapsedTime, alerts.size());
            if (added) {
                alerts.emplace_back(history.ElapsedTime, names[i], history.Stage).PlayerStageLocation.reserve(
                    opponents.size());
            } else {
                // Two entries of one racer at one second: the later one's stage stands.
                alerts[found->second].PlayerStageLocation.insert_or_assign(names[i], history.Stage);
            }
        }
    }
    const Qorvel::MultiplayGameInfo* slotGame = FindSlot(CurrentMultiGameInfo->SlotIndex);
    const double t = RaceSeconds(slotGame ? *slotGame : *CurrentMultiGameInfo);
    for (Qorvel::MultiPlayerRankInfo& alert : alerts) {
        // An alert that already names more than five opponents is not filled up.
        if (alert.PlayerStageLocation.size() > 5) {
            continue;
        }
        for (std::size_t i = 0; i < opponents.size(); ++i) {
            // Adds only opponents not named yet, with their stage at the alert's second; a stage
            // taken from a history entry is kept.
            alert.PlayerStageLocation.try_emplace(names[i], GetStage(opponents[i], alert.AlertTime));
        }
    }
    // The alerts still to come, and the latest one already past; moved, as the alerts are not used again.
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    // Index 0 is a real alert, so the largest size value marks that none was found.
    std::size_t latestPast = none;
    std::vector<Qorvel::MultiPlayerRankInfo> future;
    future.reserve(alerts.size());
    for (std::size_t i = 0; i < alerts.size(); ++i) {
        // An alert at exactly the current second counts as past. At t = 50, alerts at 42, 30, 70
        // and 60 leave 42 as the latest past one and drop 30. Past alerts are not moved in this
        // loop, so the kept index can still be read.
        if (alerts[i].AlertTime <= t) {
            if (latestPast == none || alerts[i].AlertTime > alerts[latestPast].AlertTime) {
                latestPast = i;
            }
        } else {
            future.push_back(std::move(alerts[i]));
        }
    }
    if (latestPast != none) {
        future.push_back(std::move(alerts[latestPast]));
    }
    // The past alert was appended last and comes first after sorting: 70, 60, 42 becomes 42, 60,
    // 70. A race without stage changes gives an empty list, not null.
    std::stable_sort(future.begin(), future.end(),
                     [](const Qorvel::MultiPlayerRankInfo& a, const Qorvel::MultiPlayerRankInfo& b) {
                         return a.AlertTime < b.AlertTime;
                     });
    return future;
}
