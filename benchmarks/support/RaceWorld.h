#pragma once
// What the race-map benchmarks share: the player "me" on a Multi run in slot 1 of race 5 on a fixed server
// clock, and the tear-down that leaves no page, pool, race or clock behind for the next benchmark.

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "game/multi/MultiPlayManager.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "ui/TimeManager.h"

#include "GameWorld.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Makes race `gameId` in slot 1, run over `chapter` from `start` to `end` (server seconds), the current race. It
// has no opponents yet.
inline std::shared_ptr<Qorvel::MultiplayGameInfo> CurrentRace(std::int64_t gameId, const Qorvel::ChapterInfo& chapter,
                                                              std::int64_t start, std::int64_t end) {
    auto game = std::make_shared<Qorvel::MultiplayGameInfo>();
    game->SlotIndex = 1;
    game->GameId = gameId;
    game->InGameInfo.emplace();
    game->InGameInfo->GameId = gameId;
    game->InGameInfo->StartTime = TimeManager::ToDateValue(start);
    game->InGameInfo->EndTime = TimeManager::ToDateValue(end);
    game->InGameInfo->ChapterInfo = chapter;
    MultiPlayManager* race = MultiPlayManager::Instance();
    race->MultiplayGameInfo = {game};
    race->CurrentMultiGameInfo = game;
    return game;
}

// An opponent without a history yet.
inline Qorvel::MultiplayUser Racer(std::string nickname, std::string skinId, std::int64_t playTime) {
    Qorvel::MultiplayUser racer;
    racer.Nickname = std::move(nickname);
    racer.CharacterSkinId = std::move(skinId);
    racer.PlayTime = playTime;
    return racer;
}

// Sets the clock, the profile and a run standing on stage 3 of a `stages`-stage chapter (1 and 2 cleared), and
// makes race 5, started `elapsed` seconds ago and lasting 900 s, the current race. It has no opponents yet.
inline std::shared_ptr<Qorvel::MultiplayGameInfo> StartRace(int stages, int elapsed) {
    const std::int64_t now = TimeManager::ToUTCTime(std::string_view("2026-12-26 12:00:00"));
    TimeManager::SetUTCStandard(now);
    ClientGlobalData* state = ClientGlobalData::Instance();
    auto profile = std::make_shared<Qorvel::UserInfo>();
    profile->NickName = "me";
    profile->CurrentCharacterId = 1;
    profile->CharacterList = std::vector<Qorvel::UserCharacter>{{1, 1, "스킨_1_01"}};
    state->UserInfo = profile;
    Qorvel::ChapterInfo chapter;
    chapter.Id = 201;
    for (int id = 1; id <= stages; ++id) {
        Qorvel::UserStage stage;
        stage.Id = id;
        chapter.StageList.push_back(stage);
    }
    chapter.ClearList = {1, 2};
    chapter.CurrentStageID = 3;
    auto run = std::make_shared<Qorvel::InGameInfo>();
    run->GameType = Define::GameType::Multi;
    run->GameId = 5;
    run->ChapterInfo = chapter;
    run->MultiplaySlotIndex = 1;
    state->InGameInfo = run;
    return CurrentRace(5, chapter, now - elapsed, now - elapsed + 900);
}

// Closes every page, destroys the pools of `keys` and forgets the race, the held state and the clock.
inline void EndRace(const std::vector<std::string>& keys) {
    UIManager::Instance()->Clear();
    for (const std::string& key : keys) {
        GlobalPoolManager::Get()->Destroy(key);
    }
    MultiPlayManager* race = MultiPlayManager::Instance();
    race->ResetMultiMode();
    race->MultiplayGameInfo.clear();
    ReleaseHeldState();
    TimeManager::SetUTCStandard(0);
}

} // namespace bench
