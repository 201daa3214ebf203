#include "game/multi/MultiModeChapter.h"

#include "app/Util.h"
#include "game/multi/MultiModeCRT.h"
#include "game/multi/MultiPlayManager.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "ui/TimeManager.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace {

const engine::Logger MapLog{"multi"};

std::string UserNickname() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    return state && state->UserInfo ? state->UserInfo->NickName.value_or("") : std::string{};
}

// Whole race seconds of a game at the server clock: for the tiles.
long TileSeconds(const Qorvel::MultiplayGameInfo& game) {
    if (!game.InGameInfo) {
        return 0;
    }
    return static_cast<long>(TimeManager::GetCurrntUTCTime() - TimeManager::ToUTCTime(game.InGameInfo->StartTime));
}

} // namespace

void MultiModeChapter::DescribeBindings(engine::ViewBindings<MultiModeChapter>& b) {
    b.Bind(&MultiModeChapter::_multiModeCRT, {"Tiles/0", "Tiles/1", "Tiles/2", "Tiles/3", "Tiles/4", "Tiles/5"});
}

void MultiModeChapter::Setup(bool isClear) {
    StopRefreshes();
    _playerLocation.clear();
    _isClearState = isClear;
    _isView = false;
    if (_remainTime.IsRunning()) {
        StopRoutine(_remainTime);
    }
    MultiPlayManager* race = MultiPlayManager::Instance();
    _multiplayGameInfo = race ? race->CurrentMultiGameInfo : nullptr;
    const ClientGlobalData* state = ClientGlobalData::Instance();
    const Qorvel::InGameInfo* run = state ? state->InGameInfo.get() : nullptr;
    if (!run || !run->ChapterInfo) {
        _stages.clear();
        _ClearStageList.clear();
        _stageItems.reset();
        return;
    }
    _stages = run->ChapterInfo->StageList;
    // Before the start point is finished the map has no slots yet.
    if (!run->ChapterInfo->ClearList.empty() || run->FinishSP) {
        SetChapterStageList(*run->ChapterInfo);
    }
}

void MultiModeChapter::SetupView(const Qorvel::MultiplayGameInfo& game) {
    StopRefreshes();
    if (ClientGlobalData* state = ClientGlobalData::Instance()) {
        state->LobbyState = Define::LobbyState::MultiModeChapter;
    }
    _isView = true;
    _multiplayGameInfo = std::make_shared<Qorvel::MultiplayGameInfo>(game);
    if (game.InGameInfo && game.InGameInfo->ChapterInfo) {
        _stages = game.InGameInfo->ChapterInfo->StageList;
        SetChapterStageList(*game.InGameInfo->ChapterInfo);
    } else {
        MapLog.Warning(fmt::format("MultiModeChapter: game {} has no chapter map", game.GameId));
        _stages.clear();
        _ClearStageList.clear();
        _stageItems.emplace();
        for (MultiModeCRT* tile : _multiModeCRT) {
            if (tile) {
                tile->Init();
            }
        }
        SetCrts(TileSeconds(game), game.SlotIndex);
    }
    if (!_multiModeCRT.empty() && _multiModeCRT[0]) {
        _multiModeCRT[0]->SetMyInfo(game.InGameInfo ? game.InGameInfo->ClearType : Define::ChapterClearType::NONE);
    }
    if (_remainTime.IsRunning()) {
        StopRoutine(_remainTime);
    }
    _remainTime = StartRoutine(CoRemainTime());
}

void MultiModeChapter::SetChapterStageList(const Qorvel::ChapterInfo& chapter) {
    _stages = chapter.StageList;
    _ClearStageList = chapter.ClearList;
    _CurrentStageID = chapter.CurrentStageID;
    _stageItems.emplace(_stages.size(), nullptr);
    for (MultiModeCRT* tile : _multiModeCRT) {
        if (tile) {
            tile->Init();
        }
    }
    if (_isView) {
        if (_multiplayGameInfo) {
            SetCrts(TileSeconds(*_multiplayGameInfo), _multiplayGameInfo->SlotIndex);
        }
        return;
    }
    if (!_multiModeCRT.empty() && _multiModeCRT[0]) {
        _multiModeCRT[0]->SetMyInfo(Define::ChapterClearType::NONE);
    }
    RefreshCRT();
}

void MultiModeChapter::RefreshCRT() {
    if (!_stageItems || !_multiplayGameInfo) {
        return;
    }
    SetCrts(TileSeconds(*_multiplayGameInfo), _multiplayGameInfo->SlotIndex);
}

void MultiModeChapter::SetCrts(long playTime, int slotIndex) {
    MultiPlayManager* race = MultiPlayManager::Instance();
    if (!race || !_multiplayGameInfo) {
        return;
    }
    std::vector<Qorvel::MultiplayUser> players{race->GetPlayer(slotIndex)};
    players.insert(players.end(), _multiplayGameInfo->Players.begin(), _multiplayGameInfo->Players.end());
    const std::map<std::string, int> ranks = race->GetCurrentRankList_Key_NickName(slotIndex);
    const std::string me = UserNickname();
    for (std::size_t k = 0; k < players.size(); ++k) {
        const std::string nickname = players[k].Nickname.value_or("");
        if (k >= _multiModeCRT.size() || !_multiModeCRT[k]) {
            MapLog.Warning(fmt::format("no tile for {}", nickname));
            continue;
        }
        MultiModeCRT* tile = _multiModeCRT[k];
        util::Show(tile, true);
        if (nickname == me) {
            tile->SetMyInfo(Define::ChapterClearType::NONE);
        } else {
            tile->Setup(players[k], 0, playTime);
        }
        const auto rank = ranks.find(nickname);
        tile->RefreshRank(rank != ranks.end() ? rank->second : static_cast<int>(players.size()) + 1);
    }
    // Tiles without a player stay hidden.
    for (std::size_t k = players.size(); k < _multiModeCRT.size(); ++k) {
        util::Show(_multiModeCRT[k], false);
    }
}

engine::Routine MultiModeChapter::RefreshThumbNail() {
    if (!_stageItems) {
        co_return;
    }
    _isPlayingrefreshThumnail = true;
    MultiPlayManager* race = MultiPlayManager::Instance();
    if (!race || !_multiplayGameInfo) {
        _isPlayingrefreshThumnail = false;
        co_return;
    }
    // One race moment for the whole refresh.
    const double t = MultiPlayManager::RaceSeconds(*_multiplayGameInfo);
    std::vector<Qorvel::MultiplayUser> players = _multiplayGameInfo->Players;
    players.push_back(race->GetPlayer(_multiplayGameInfo->SlotIndex));
    std::map<int, std::vector<std::string>> location;
    for (const Qorvel::MultiplayUser& player : players) {
        location[MultiPlayManager::GetStage(player, t)].push_back(player.Nickname.value_or(""));
    }
    _playerLocation = std::move(location);
    _isPlayingrefreshThumnail = false;
}

void MultiModeChapter::QueueRefresh(engine::Routine refresh) {
    _refreshThumbnail.push_back(std::move(refresh));
}

void MultiModeChapter::FixedUpdate() {
    if (_refreshThumbnail.empty() || _isPlayingrefreshThumnail) {
        return;
    }
    engine::Routine next = std::move(_refreshThumbnail.front());
    _refreshThumbnail.pop_front();
    _refreshRunning = StartRoutine(CoRefresh(std::move(next)));
}

engine::Routine MultiModeChapter::CoRefresh(engine::Routine refresh) {
    _isPlayingrefreshThumnail = true;
    co_await std::move(refresh);
    // However the refresh ended, the next one may run.
    _isPlayingrefreshThumnail = false;
}

void MultiModeChapter::StopRefreshes() {
    if (_refreshRunning.IsRunning()) {
        StopRoutine(_refreshRunning);
    }
    _refreshThumbnail.clear();
    _isPlayingrefreshThumnail = false;
}

engine::Routine MultiModeChapter::CoRemainTime() {
    const std::int64_t end = _multiplayGameInfo && _multiplayGameInfo->InGameInfo
                                 ? TimeManager::ToUTCTime(_multiplayGameInfo->InGameInfo->EndTime)
                                 : 0;
    while (end - TimeManager::GetCurrntUTCTime() > 0) {
        co_await engine::WaitSeconds(1.0);
    }
    Close();
}

void MultiModeChapter::RerollUserStage(const Qorvel::UserStage& stage) {
    auto it =
        std::find_if(_stages.begin(), _stages.end(), [&](const Qorvel::UserStage& s) { return s.Id == stage.Id; });
    if (it == _stages.end()) {
        MapLog.Error(fmt::format("MultiModeChapter: no stage {} to reroll", stage.Id));
        return;
    }
    *it = stage;
}

void MultiModeChapter::PlayStageSetting() {
    _stageSettingPlayed = true;
}
