#pragma once
// The race record that the screens showing a running race start from in their tests: one slot's game with its
// start (and end) on the server clock and its recorded opponents, made the race manager's only record and its
// current race. ClearRaceRecords takes it back.

#include "game/multi/MultiPlayManager.h"
#include "state/records/MultiplayGameInfo.h"
#include "ui/TimeManager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace multitest {

// A recorded opponent: its stage changes in `histories`, its run over after playTime seconds.
inline Qorvel::MultiplayUser RecordedRacer(std::string nickname, std::vector<Qorvel::PlayHistory> histories,
                                           int playTime, std::string skin) {
    Qorvel::MultiplayUser racer;
    racer.Nickname = std::move(nickname);
    racer.CharacterSkinId = std::move(skin);
    racer.PlayTime = playTime;
    racer.PlayHistories = std::move(histories);
    return racer;
}

struct RaceRecord {
    int SlotIndex = 1;
    // The game id of the record and of its run summary.
    std::int64_t GameId = 0;
    // Unix seconds on the server clock.
    std::int64_t Start = 0;
    std::optional<std::int64_t> End;
    std::optional<Qorvel::ChapterInfo> Chapter;
    std::vector<Qorvel::MultiplayUser> Opponents;
};

inline std::shared_ptr<Qorvel::MultiplayGameInfo> StartRaceRecord(RaceRecord record) {
    auto game = std::make_shared<Qorvel::MultiplayGameInfo>();
    game->SlotIndex = record.SlotIndex;
    game->GameId = record.GameId;
    Qorvel::InGameInfoSimple info;
    info.GameId = record.GameId;
    info.StartTime = TimeManager::ToDateValue(record.Start);
    if (record.End) {
        info.EndTime = TimeManager::ToDateValue(*record.End);
    }
    info.ChapterInfo = std::move(record.Chapter);
    game->InGameInfo = std::move(info);
    game->Players = std::move(record.Opponents);
    MultiPlayManager* race = MultiPlayManager::Instance();
    race->MultiplayGameInfo = {game};
    race->CurrentMultiGameInfo = game;
    return game;
}

inline void ClearRaceRecords() {
    if (MultiPlayManager* race = MultiPlayManager::Instance()) {
        race->CurrentMultiGameInfo.reset();
        race->MultiplayGameInfo.clear();
    }
}

} // namespace multitest
