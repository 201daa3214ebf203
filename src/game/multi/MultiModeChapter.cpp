/*
 * Runs the race map page, on which racers' markers stand inside stage slots and tiles show each
 * racer's state. Setup opens it for the live run and SetupView for a given game; both stop old
 * refreshes, then SetChapterStageList rebuilds the slots and tiles and SetThumbnail places the
 * markers. Slots are known only once the scroll list has filled them through OnFillItem, so
 * lookups may return null. Later moves run as queued routines, one at a time, with
 * _isPlayingrefreshThumnail as the gate that FixedUpdate checks and the clear sequence also holds.
 */
#include "game/multi/MultiModeChapter.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/scenes/CommonLoadingPopup.h"
#include "data/Table.h"
#include "data/tables/TableChapterCommon.h"
#include "data/tables/TableCharacterSkinData.h"
#include "game/battle/BattleHud.h"
#include "game/cards/Hud_Battle.h"
#include "game/multi/MultiModeCRT.h"
#include "game/multi/MultiModePlayerThumbnail.h"
#include "game/multi/MultiModeStageItem.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/ChapterStageStart.h"
#include "game/run/RunHandlerSupport.h"
#include "game/run/SingleModeStageItem.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "ui/InfiniteScroll.h"
#include "ui/SoundManager.h"
#include "ui/TimeManager.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace {

const engine::Logger MapLog{"multi"};

std::string UserNickname() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    return state && state->UserInfo ? state->UserInfo->NickName.value_or("") : std::string{};
}

// Borrowed from the global state, so it is fetched again in callbacks instead of being kept: the
// run may have been replaced by then.
const Qorvel::InGameInfo* Run() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    return state ? state->InGameInfo.get() : nullptr;
}

// Whole race seconds of a game at the server clock: for the tiles.
long TileSeconds(const Qorvel::MultiplayGameInfo& game) {
    if (!game.InGameInfo) {
        return 0;
    }
    // A game that started at 1000 is at second 95 when the clock reads 1095. Zero or less, as
    // before the start, makes a tile's Setup leave the history out.
    return static_cast<long>(TimeManager::GetCurrntUTCTime() - TimeManager::ToUTCTime(game.InGameInfo->StartTime));
}

int HighestStage(const Qorvel::MultiplayUser& player) {
    // An empty history gives 0.
    int highest = 0;
    for (const Qorvel::PlayHistory& entry : player.PlayHistories) {
        highest = std::max(highest, entry.Stage);
    }
    return highest;
}

// The opponent's end record says it gave up on `stage`.
bool EndedWithGameOverOn(const std::string& nickname, int stage) {
    MultiPlayManager* race = MultiPlayManager::Instance();
    const std::vector<Qorvel::MultiEnemyClearData>* ends = race ? race->MultiEnemyClearDataList() : nullptr;
    if (!ends) {
        return false;
    }
    for (const Qorvel::MultiEnemyClearData& end : *ends) {
        if (end.Nickname == nickname && end.PlayHistory && end.PlayHistory->Stage == stage) {
            // The first record with this nickname and stage decides, whatever its state; later
            // ones are not looked at.
            return end.PlayHistory->StateType == Define::HistoryStateType::GameOver;
        }
    }
    return false;
}

bool StationOpen() {
    UIManager* ui = UIManager::Instance();
    // Without a UI manager this is false, so the clear sequence that waits on it goes on.
    return ui && (runhandlers::FindOpen<RestPopup>(*ui) || runhandlers::FindOpen<CookPopup>(*ui) ||
                  runhandlers::FindOpen<EventPopup>(*ui));
}

} // namespace

void MultiModeChapter::DescribeBindings(engine::ViewBindings<MultiModeChapter>& b) {
    b.Bind(&MultiModeChapter::_multiModeCRT, {"Tiles/0", "Tiles/1", "Tiles/2", "Tiles/3", "Tiles/4", "Tiles/5"});
    b.Bind(&MultiModeChapter::_thumbnails,
           {"Markers/0", "Markers/1", "Markers/2", "Markers/3", "Markers/4", "Markers/5"});
    b.Bind(&MultiModeChapter::_markerHome, "Markers");
    // This node is bound twice, once as the item list and once as the scroll rect that moves it.
    b.Bind(&MultiModeChapter::stageListScroll, "Map/Scroll");
    b.Bind(&MultiModeChapter::_rect, "Map/Scroll");
    b.Bind(&MultiModeChapter::_content, "Map/Scroll/Viewport/Content");
    b.Bind(&MultiModeChapter::_bossThumbnail, "AlertBoss");
}

std::vector<Qorvel::MultiplayUser> MultiModeChapter::Players() const {
    std::vector<Qorvel::MultiplayUser> players;
    MultiPlayManager* race = MultiPlayManager::Instance();
    if (!_multiplayGameInfo || !race) {
        return players;
    }
    players = _multiplayGameInfo->Players;
    // The racer of SlotIndex goes last here, while SetCrts puts it first. Marker i follows this
    // order and tile k the other, so an index of one must not be used for the other.
    players.push_back(race->GetPlayer(_multiplayGameInfo->SlotIndex));
    return players;
}

int MultiModeChapter::StageOf(const Qorvel::MultiplayUser& player, double t) const {
    // On the live page the user's own stage comes from the run itself, not from the recorded
    // history, so it does not depend on t. In a view, and for opponents, the history at t decides.
    if (!_isView && player.Nickname.value_or("") == UserNickname()) {
        const Qorvel::InGameInfo* run = Run();
        if (run && run->ChapterInfo) {
            return run->ChapterInfo->CurrentStageID;
        }
    }
    return MultiPlayManager::GetStage(player, t);
}

MultiModeStageItem* MultiModeChapter::Slot(int index) const {
    // Takes a zero-based list position, not a stage id. The result is also null for a position
    // whose slot the list has not filled yet.
    if (!_stageItems || index < 0 || index >= static_cast<int>(_stageItems->size())) {
        return nullptr;
    }
    return (*_stageItems)[static_cast<std::size_t>(index)];
}

MultiModeStageItem* MultiModeChapter::SlotOfStage(int stageId) const {
    if (!_stageItems) {
        return nullptr;
    }
    for (MultiModeStageItem* slot : *_stageItems) {
        if (slot && slot->stage.Id == stageId) {
            return slot;
        }
    }
    return nullptr;
}

MultiModePlayerThumbnail* MultiModeChapter::Marker(const std::string& nickname) const {
    for (MultiModePlayerThumbnail* marker : _thumbnails) {
        // Hidden markers are passed over, since they may still carry the nickname of an earlier
        // game.
        if (marker && marker->Owner()->ActiveSelf() && marker->Nickname() == nickname) {
            return marker;
        }
    }
    return nullptr;
}

void MultiModeChapter::Setup(bool isClear) {
    // Comes before the page's data changes, so no refresh of the old map goes on against the new
    // one.
    StopRefreshes();
    // With no remembered places, the next refresh treats every racer as moved and checks where its
    // marker belongs.
    _playerLocation.clear();
    _isClearState = isClear;
    _setupAfterClear = isClear;
    UIManager* ui = UIManager::Instance();
    if (CommonLoadingPopup* curtain = ui ? ui->FindOverlay<CommonLoadingPopup>() : nullptr) {
        curtain->StartRoutine("PlayFadeOut", curtain->PlayFadeOut());
    }
    _isView = false;
    _viewRandomBlocks.reset();
    // A countdown left over from SetupView would close this page when the viewed game ends.
    if (_remainTime.IsRunning()) {
        StopRoutine(_remainTime);
    }
    MultiPlayManager* race = MultiPlayManager::Instance();
    _multiplayGameInfo = race ? race->CurrentMultiGameInfo : nullptr;
    const Qorvel::InGameInfo* run = Run();
    if (ui) {
        if (Hud_Battle* bar = ui->FindHud<Hud_Battle>()) {
            // The floor is the one after the cleared stages: 4 cleared stages give floor 5, and no
            // chapter gives 1.
            bar->SetFloor(run && run->ChapterInfo ? static_cast<int>(run->ChapterInfo->ClearList.size()) + 1 : 1);
        } else {
            ui->ClearHud();
            if (Hud_Battle* pushed = ui->PushHud<Hud_Battle>()) {
                pushed->Setup(false);
            }
            // Only a newly pushed bar is given the race times; one that was already there keeps
            // what it has.
            if (_multiplayGameInfo && _multiplayGameInfo->InGameInfo) {
                BattleHud::SetMultiModeRemainTime(TimeManager::ToUTCTime(_multiplayGameInfo->InGameInfo->StartTime),
                                                  TimeManager::ToUTCTime(_multiplayGameInfo->InGameInfo->EndTime));
            }
        }
    }
    if (!run || !run->ChapterInfo) {
        _stages.clear();
        _ClearStageList.clear();
        // The empty optional stands for no map: the slot lookups return null and the tile and
        // marker refreshes end at once.
        _stageItems.reset();
        return;
    }
    _stages = run->ChapterInfo->StageList;
    // Before the start point is finished the map has no slots yet.
    if (!run->ChapterInfo->ClearList.empty() || run->FinishSP) {
        SetChapterStageList(*run->ChapterInfo);
        SetThumbnail(isClear, false);
    } else if (ui && !runhandlers::FindOpen<ChapterStageStart>(*ui)) {
        // The map is built in the popup's callback instead of here. The test above keeps a second
        // Setup from pushing the popup twice.
        if (ChapterStageStart* start = ui->Push<ChapterStageStart>()) {
            // The page may be closed before the popup calls back, so the callback holds a Ref and
            // tests it.
            engine::Ref<MultiModeChapter> self(this);
            start->Setup(run->ChapterInfo->Id, [self] {
                MultiModeChapter* page = self.Get();
                const Qorvel::InGameInfo* live = Run();
                if (page && live && live->ChapterInfo) {
                    page->SetChapterStageList(*live->ChapterInfo);
                    page->SetThumbnail(false, false);
                }
            });
        }
    }
    // Needs the marker placement above: SetThumbnail has left the user's marker one stage back,
    // and this sequence moves it forward.
    if (isClear) {
        StageClearAni();
    }
    SetCurrectStage();
}

void MultiModeChapter::SetupView(const Qorvel::MultiplayGameInfo& game) {
    StopRefreshes();
    _playerLocation.clear();
    if (ClientGlobalData* state = ClientGlobalData::Instance()) {
        state->LobbyState = Define::LobbyState::MultiModeChapter;
    }
    _isView = true;
    _isClearState = false;
    _setupAfterClear = false;
    // The page keeps a copy of its own, so it does not depend on how long the caller's record
    // lives.
    _multiplayGameInfo = std::make_shared<Qorvel::MultiplayGameInfo>(game);
    const Qorvel::ChapterInfo* chapter =
        game.InGameInfo && game.InGameInfo->ChapterInfo ? &*game.InGameInfo->ChapterInfo : nullptr;
    if (!chapter) {
        MapLog.Warning(fmt::format("MultiModeChapter: game {} has no chapter map", game.GameId));
    }
    // Set before the list is built, because filling a slot hands it on. A view always has a list
    // here, even an empty one, whereas on the live page the optional is empty and the slots get
    // null.
    _viewRandomBlocks = chapter && chapter->RandomBlockList ? *chapter->RandomBlockList : std::vector<int>{};
    SetChapterStageList(chapter ? *chapter : Qorvel::ChapterInfo{});
    // Has to follow SetChapterStageList, which resets the tiles and draws the own one with NONE.
    // Here it gets the game's real end state.
    if (!_multiModeCRT.empty() && _multiModeCRT[0]) {
        _multiModeCRT[0]->SetMyInfo(game.InGameInfo ? game.InGameInfo->ClearType : Define::ChapterClearType::NONE);
    }
    SetCurrectStage();
    SetThumbnail(false, true);
    if (_remainTime.IsRunning()) {
        StopRoutine(_remainTime);
    }
    // Closes the view when the game's time is up.
    _remainTime = StartRoutine(CoRemainTime());
}

void MultiModeChapter::SetChapterStageList(const Qorvel::ChapterInfo& chapter) {
    _stages = chapter.StageList;
    _ClearStageList = chapter.ClearList;
    _CurrentStageID = chapter.CurrentStageID;
    // One null entry per stage, which OnFillItem replaces with the live slot. It must have its
    // full size before InitData, since fills write by index.
    _stageItems.emplace(_stages.size(), nullptr);
    // The markers stand inside the slots: they wait outside while the list is rebuilt.
    for (MultiModePlayerThumbnail* marker : _thumbnails) {
        if (marker && _markerHome) {
            marker->Owner()->SetParent(_markerHome);
        }
    }
    for (MultiModeCRT* tile : _multiModeCRT) {
        if (tile) {
            // Drops the loaded views as well, so the tiles drawn below load theirs anew.
            tile->Init();
        }
    }
    if (_isView) {
        if (_multiplayGameInfo) {
            SetCrts(TileSeconds(*_multiplayGameInfo), _multiplayGameInfo->SlotIndex);
        }
    } else {
        if (!_multiModeCRT.empty() && _multiModeCRT[0]) {
            // Drawn even when there is no game record, in which case RefreshCRT returns without
            // touching a tile.
            _multiModeCRT[0]->SetMyInfo(Define::ChapterClearType::NONE);
        }
        RefreshCRT();
    }
    const int count = static_cast<int>(_stages.size());
    if (stageListScroll) {
        // One live view per stage: the markers live inside the slots and must not be recycled while scrolling.
        stageListScroll->SetAdditionalItemCount(count);
        stageListScroll->OnFill = [this](int index, ScrollItem* item) { OnFillItem(index, item); };
        // The clear state is meant for the first fill only; slots set up after it are drawn
        // without it.
        stageListScroll->OnComplete = [this] { _isClearState = false; };
        stageListScroll->InitData(count);
    }
    SetCurrectStage();
    auto boss = std::find_if(_stages.begin(), _stages.end(),
                             [](const Qorvel::UserStage& s) { return s.Type == Qorvel::StageType::EnemyBoss; });
    if (_bossThumbnail && boss != _stages.end()) {
        // The callback takes the map to its far end. Only the first boss stage in the list is
        // used.
        _bossThumbnail->Setup(*boss, [this] {
            if (_rect) {
                _rect->SetNormalizedPosition({1, 1});
            }
        });
    }
    if (_rect) {
        // This method runs again for each new map, and without the removal the listeners would
        // pile up.
        _rect->OnValueChanged.RemoveAllListeners();
        _rect->OnValueChanged.AddListener([this](engine::Vector2 at) { OnScroll(at.x); });
        // Called once by hand, as the alert must be right before the first scroll event comes.
        OnScroll(_rect->HorizontalNormalizedPosition());
    }
}

void MultiModeChapter::OnScroll(float horizontal) {
    if (!_bossThumbnail) {
        return;
    }
    const bool hasBoss = std::any_of(_stages.begin(), _stages.end(),
                                     [](const Qorvel::UserStage& s) { return s.Type == Qorvel::StageType::EnemyBoss; });
    // The alert shows while the map stands at or before the limit and hides once the player has
    // scrolled past it.
    _bossThumbnail->Owner()->SetActive(hasBoss && horizontal <= BossAlertLimit);
}

void MultiModeChapter::OnFillItem(int index, ScrollItem* item) {
    auto* slot = dynamic_cast<MultiModeStageItem*>(item);
    if (!slot || !_stageItems) {
        return;
    }
    const int count = static_cast<int>(_stages.size());
    // One index past the end is drawn as the last stage. With 12 stages, 12 becomes 11 and 13 is
    // hidden; with none, 0 becomes -1 and is hidden by the next test.
    if (index == count) {
        index = count - 1;
    }
    if (index < 0 || index >= count) {
        slot->Owner()->SetActive(false);
        return;
    }
    (*_stageItems)[static_cast<std::size_t>(index)] = slot;
    const Qorvel::UserStage& stage = _stages[static_cast<std::size_t>(index)];
    // Cleared stages are listed by id, so the position in the list plays no part.
    const bool cleared = std::find(_ClearStageList.begin(), _ClearStageList.end(), stage.Id) != _ClearStageList.end();
    slot->Setup(stage, cleared, _CurrentStageID, {}, {}, _isView, _isClearState,
                _viewRandomBlocks ? &*_viewRandomBlocks : nullptr);
}

void MultiModeChapter::SetCurrectStage() {
    // For the first two stages the content stays where it is.
    if (_stages.empty() || _CurrentStageID < 3 || !_content) {
        return;
    }
    const int n = static_cast<int>(_stages.size());
    auto it = std::find_if(_stages.begin(), _stages.end(),
                           [this](const Qorvel::UserStage& s) { return s.Id == _CurrentStageID; });
    if (it == _stages.end()) {
        return;
    }
    // Takes the slots as equally wide: a content of 4000 with 20 stages gives 200 each.
    const float w = _content->GetRect().width / static_cast<float>(n);
    const int j = static_cast<int>(it - _stages.begin());
    // Keeps one stage visible before the current one, until the last eight fill the view. With 20
    // stages of width 200, stage 10 has j = 9 and gives -1600, while stage 15 is at least 13 and
    // gives -2400. The id is compared with a count, so ids are expected to run from 1.
    float x = _CurrentStageID >= n - 7 ? -w * static_cast<float>(n - 8) : -w * static_cast<float>(j - 1);
    // A map of fewer than eight stages fits in view: it never moves right of its start.
    x = std::min(x, 0.0f);
    // Every stage has its own live slot, so moving the content needs no refill (which would redraw the slots
    // after the list's clear state has ended).
    const engine::Vector2 at = _content->AnchoredPosition();
    _content->SetAnchoredPosition({x, at.y});
}

void MultiModeChapter::SetThumbnail(bool isClearSet, bool isSetView) {
    const std::vector<Qorvel::MultiplayUser> players = Players();
    // Racers beyond the last marker are only reported; the loop below runs over the markers and
    // leaves them out.
    if (players.size() > _thumbnails.size()) {
        MapLog.Error("플레이어 수 맞추기");
    }
    const double t = _multiplayGameInfo ? MultiPlayManager::RaceSeconds(*_multiplayGameInfo) : 0.0;
    const std::string me = UserNickname();
    int lastStageId = 0;
    const Qorvel::ChapterInfo* gameChapter =
        _multiplayGameInfo && _multiplayGameInfo->InGameInfo && _multiplayGameInfo->InGameInfo->ChapterInfo
            ? &*_multiplayGameInfo->InGameInfo->ChapterInfo
            : nullptr;
    // The game's own stage list is preferred, and the page's list serves when the game has no
    // chapter.
    for (const Qorvel::UserStage& s : gameChapter ? gameChapter->StageList : _stages) {
        lastStageId = std::max(lastStageId, s.Id);
    }
    const Define::ChapterClearType clearType = _multiplayGameInfo && _multiplayGameInfo->InGameInfo
                                                   ? _multiplayGameInfo->InGameInfo->ClearType
                                                   : Define::ChapterClearType::NONE;
    const auto* skins = Table::Get<TableCharacterSkinData>();
    for (std::size_t i = 0; i < _thumbnails.size(); ++i) {
        MultiModePlayerThumbnail* marker = _thumbnails[i];
        if (!marker) {
            continue;
        }
        if (i >= players.size()) {
            // Hiding a spare marker also takes it out of the lookup by nickname in Marker.
            marker->Owner()->SetActive(false);
            continue;
        }
        const Qorvel::MultiplayUser& player = players[i];
        const std::string nickname = player.Nickname.value_or("");
        const CharacterSkinData* skin =
            skins && player.CharacterSkinId ? skins->GetCharacterSkinData(*player.CharacterSkinId) : nullptr;
        const int at = MultiPlayManager::GetStage(player, t);
        const bool isUser = nickname == me;
        // The end record counts in both modes; the rules below can add to it but do not take it
        // back.
        bool retired = EndedWithGameOverOn(nickname, at);
        bool clear = false;
        if (!player.PlayHistories.empty()) {
            const int highest = HighestStage(player);
            if (isSetView) {
                // In a view, an opponent standing on the highest stage of its history has ended
                // there. With last stage 20, a history up to 12 reads as retired at 12, and one up
                // to 20 reads as clear at 20.
                if (!isUser && at == highest) {
                    retired = retired || highest != lastStageId;
                    clear = highest == lastStageId;
                }
            } else {
                // On the live page standing on the highest recorded stage is no sign of giving up,
                // so only a clear is taken from it.
                clear = highest == lastStageId && highest == at;
            }
        }
        // The user's own result in a view comes from the game's clear type, since the rule above
        // leaves the user out.
        if (isSetView && isUser) {
            retired = retired || clearType == Define::ChapterClearType::GAME_OVER;
            clear = clear || clearType == Define::ChapterClearType::CHAPTER_CLEAR;
        }
        marker->Setup(nickname, skin ? skin->Resources : "", retired, isUser, clear);
        const int target = isSetView ? at : StageOf(player, t);
        int slotStage = target;
        // With the run already on stage 6 the marker starts on 5, and the refresh inside
        // PlayClearAni walks it to 6.
        if (isClearSet && isUser && !isSetView) {
            // The clear sequence moves it on from the stage just cleared.
            slotStage = target - 1;
            MapLog.Info(fmt::format("me stage Id : {0} => {1}", target - 1, target));
        }
        MultiModeStageItem* slot = SlotOfStage(slotStage);
        // A stage without a filled slot falls back to the first stage, so the marker still has a
        // place on the map.
        if (!slot) {
            slot = SlotOfStage(1);
        }
        marker->Owner()->SetActive(true);
        if (slot && slot->firstFloor) {
            marker->Owner()->SetParent(slot->firstFloor);
        }
    }
}

void MultiModeChapter::RefreshCRT() {
    // Without slots the map is not built, and SetChapterStageList draws the tiles once it is.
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
    // The racer of slotIndex takes tile 0, the same tile that SetupView and SetChapterStageList
    // draw as the user's own.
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
        // The nickname decides which tile is drawn as the user's own, not its position.
        if (nickname == me) {
            tile->SetMyInfo(Define::ChapterClearType::NONE);
        } else {
            // No wait, so the tile switches on at once, and playTime picks the history entry it
            // shows.
            tile->Setup(players[k], 0, playTime);
        }
        const auto rank = ranks.find(nickname);
        // A racer without a rank is placed after all the others: among 6 racers it gets 7, which
        // hides the ranking group.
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
    // Closes the gate, so FixedUpdate starts no queued refresh while this one runs. Each way out
    // below has to open it again.
    _isPlayingrefreshThumnail = true;
    if (!_multiplayGameInfo) {
        _isPlayingrefreshThumnail = false;
        co_return;
    }
    // One race moment for the whole refresh.
    const double t = MultiPlayManager::RaceSeconds(*_multiplayGameInfo);
    const std::vector<Qorvel::MultiplayUser> players = Players();
    std::map<int, std::vector<std::string>> location;
    // One flag per player: a race may hold fewer players than markers.
    std::vector<bool> unchanged(players.size(), false);
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::string nickname = players[i].Nickname.value_or("");
        const int s = StageOf(players[i], t);
        location[s].push_back(nickname);
        const auto before = _playerLocation.find(s);
        // A racer counts as unmoved only if it was remembered on this stage and its marker really
        // stands in the stage's slot. The memory alone is not enough, because a rebuilt list takes
        // the markers out of their slots.
        if (before == _playerLocation.end() ||
            std::find(before->second.begin(), before->second.end(), nickname) == before->second.end()) {
            continue;
        }
        const MultiModeStageItem* slot = SlotOfStage(s);
        if (slot) {
            for (const MultiModePlayerThumbnail* marker : slot->Markers()) {
                unchanged[i] = unchanged[i] || marker->Nickname() == nickname;
            }
        }
    }
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (unchanged[i]) {
            continue;
        }
        const std::string nickname = players[i].Nickname.value_or("");
        const int s = StageOf(players[i], t);
        MultiModeStageItem* target = SlotOfStage(s);
        if (!target || !target->firstFloor) {
            continue;
        }
        // Held as a Ref because the marker may be destroyed during the waits below.
        engine::Ref<MultiModePlayerThumbnail> mover(Marker(nickname));
        if (!mover) {
            MapLog.Error(fmt::format("no marker for {}", nickname));
            // Leaves before _playerLocation is updated, so the next refresh still compares with
            // the old places.
            _isPlayingrefreshThumnail = false;
            co_return;
        }
        if (s != 1) {
            // A normal move starts on the stage just before, whose markers take part in the
            // animation: the mover travels and those staying behind settle again.
            MultiModeStageItem* previous = SlotOfStage(s - 1);
            const std::vector<MultiModePlayerThumbnail*> leaving =
                previous ? previous->Markers() : std::vector<MultiModePlayerThumbnail*>{};
            // Read before the mover arrives, so the list holds only markers that were on the stage
            // already. They settle after the arrival to make room.
            const std::vector<MultiModePlayerThumbnail*> waiting = target->Markers();
            // In a jump from stage 3 to 6 the previous slot is that of 5, which does not hold the
            // mover, so ThumnailOut would not move it. The parent test leaves a marker alone that
            // is on the target stage already.
            if (std::find(leaving.begin(), leaving.end(), mover.Get()) == leaving.end() &&
                mover->Owner()->Parent() != target->firstFloor) {
                // A marker that was not on the stage before (a jump over several stages) still has to arrive.
                mover->Owner()->SetParent(target->firstFloor);
                mover->StartRoutine(mover->CoPlayReturn());
            }
            co_await ThumnailOut(leaving, mover.Get(), target->firstFloor);
            for (MultiModePlayerThumbnail* marker : waiting) {
                if (marker) {
                    marker->StartRoutine(marker->CoPlayReturn());
                }
            }
        } else {
            // Stage 1 has no stage before it to leave, so the marker is put there directly.
            mover->Owner()->SetParent(target->firstFloor);
            mover->StartRoutine(mover->CoPlayReturn());
        }
        // Marked only after the move, so a racer is seen to reach the stage it gave up on.
        if (mover && EndedWithGameOverOn(nickname, s)) {
            mover->Retire(false);
        }
    }
    // Remembered only after the moves have been made.
    _playerLocation = std::move(location);
    _isPlayingrefreshThumnail = false;
}

engine::Routine MultiModeChapter::ThumnailOut(std::vector<MultiModePlayerThumbnail*> leaving,
                                              MultiModePlayerThumbnail* mover, engine::SceneObject* target) {
    std::vector<engine::RoutineHandle> running;
    for (MultiModePlayerThumbnail* marker : leaving) {
        if (!marker) {
            continue;
        }
        // The routines run on the markers themselves and start together; only the mover gets the
        // animation that ends in the target.
        running.push_back(marker == mover ? marker->StartRoutine(marker->CoStageMoveReturn(target))
                                          : marker->StartRoutine(marker->CoPlayReturn()));
    }
    // With nobody leaving the list is empty and the condition holds at once. The lambda may refer
    // to the local list because the list lives in this suspended routine.
    co_await engine::WaitUntil([&running] {
        return std::none_of(running.begin(), running.end(),
                            [](const engine::RoutineHandle& handle) { return handle.IsRunning(); });
    });
    co_await engine::EndOfFrame();
}

void MultiModeChapter::QueueRefresh(engine::Routine refresh) {
    // Refreshes wait here in the order they were queued, and StopRefreshes throws away those not
    // yet started.
    _refreshThumbnail.push_back(std::move(refresh));
}

void MultiModeChapter::FixedUpdate() {
    // The gate is shared with the clear sequence, so queued refreshes hold off until that has
    // ended too.
    if (_refreshThumbnail.empty() || _isPlayingrefreshThumnail) {
        return;
    }
    engine::Routine next = std::move(_refreshThumbnail.front());
    // Taken off the queue before the start, so a refresh that is stopped midway is not run a
    // second time.
    _refreshThumbnail.pop_front();
    _refreshRunning = StartRoutine(CoRefresh(std::move(next)));
}

engine::Routine MultiModeChapter::CoRefresh(engine::Routine refresh) {
    // Set here as well, because a queued routine need not touch the flag itself: RefreshThumbNail
    // returns without setting it when there are no slots.
    _isPlayingrefreshThumnail = true;
    co_await std::move(refresh);
    // However the refresh ended, the next one may run.
    _isPlayingrefreshThumnail = false;
}

void MultiModeChapter::StopRefreshes() {
    if (_refreshRunning.IsRunning()) {
        StopRoutine(_refreshRunning);
    }
    if (_clearRunning.IsRunning()) {
        StopRoutine(_clearRunning);
    }
    _refreshThumbnail.clear();
    // A routine stopped midway does not reach the line that opens the gate. Left closed, it would
    // keep FixedUpdate from starting another refresh.
    _isPlayingrefreshThumnail = false;
}

void MultiModeChapter::StageClearAni() {
    // A sequence still running is replaced, so two of them do not animate the same slots.
    if (_clearRunning.IsRunning()) {
        StopRoutine(_clearRunning);
    }
    _clearRunning = StartRoutine(PlayClearAni());
}

engine::Routine MultiModeChapter::PlayClearAni() {
    _isPlayingrefreshThumnail = true;
    // The slots are animated only when no rest, cook or event popup is open over the map.
    co_await engine::WaitWhile([] { return StationOpen(); });
    // With no slot before (the first stage, or an id beyond the list) its steps are skipped.
    const int before = _CurrentStageID - 2;
    if (_stageItems && before >= 0 && before < static_cast<int>(_stageItems->size())) {
        // The list may not have filled this slot yet. The test for _stageItems ends the wait if
        // the map is taken away meanwhile.
        co_await engine::WaitUntil([this, before] { return !_stageItems || Slot(before) != nullptr; });
        // Ids run from 1 and slots from 0, so with stage 6 current this is index 4, the slot of
        // stage 5. The Ref is tested again after each wait, since the slot can be destroyed while
        // an animation plays.
        if (engine::Ref<MultiModeStageItem> slot{Slot(before)}) {
            co_await slot->PlayAndWait("Slot_Select_idle");
            if (slot) {
                co_await slot->PlayAndWait("Slot_Clear");
            }
            if (slot) {
                co_await slot->PlayAndWait("Slot_Clear_Safe");
            }
        }
    }
    // Moves the user's marker from the cleared stage, where SetThumbnail left it, to the current
    // one.
    co_await RefreshThumbNail();
    // RefreshThumbNail has opened the gate at its end, so it is closed again for the animations
    // that follow.
    _isPlayingrefreshThumnail = true;
    // The slot of the current stage, again one below its id; a null slot skips the selection
    // steps.
    if (engine::Ref<MultiModeStageItem> slot{Slot(_CurrentStageID - 1)}) {
        if (slot->stage.Type == Qorvel::StageType::EnemyBoss) {
            co_await slot->PlayAndWait("Slot_Boss_Select");
            if (slot) {
                co_await slot->PlayAndWait("Slot_Boss_Select_idle");
            }
        } else if (slot->IsQuestion()) {
            co_await slot->PlayAndWait("Slot_Select_Roulette");
            if (slot) {
                util::Show(slot->_goRerollButton, true);
                // Started without waiting, so the button comes in while the selection plays.
                slot->Play("Slot_Change_Button_in");
                co_await slot->PlayAndWait("Slot_Select");
            }
        } else {
            co_await slot->PlayAndWait("Slot_Select");
            if (slot) {
                co_await slot->PlayAndWait("Slot_Select_idle");
            }
        }
    }
    _isPlayingrefreshThumnail = false;
}

void MultiModeChapter::PlayStageSetting() {
    _stageSettingPlayed = true;
    // Stopped by name first, so a repeated call starts the animation over instead of running two
    // at once.
    StopRoutine("StageSetting");
    StartRoutine("StageSetting", StageSetting());
}

engine::Routine MultiModeChapter::StageSetting() {
    co_await engine::WaitWhile([] {
        UIManager* ui = UIManager::Instance();
        return ui && runhandlers::FindOpen<ChapterStageStart>(*ui) != nullptr;
    });
    // The map can be rebuilt or dropped during the wait in the loop, so both the list and its size
    // are tested on each pass.
    for (std::size_t i = 0; _stageItems && i < _stageItems->size(); ++i) {
        MultiModeStageItem* slot = (*_stageItems)[i];
        if (!slot) {
            continue;
        }
        slot->StartRoutine(slot->PlayStageSetting());
        // The short gap makes the slots start one after another as a wave.
        co_await engine::WaitSeconds(0.01);
    }
}

engine::Routine MultiModeChapter::CoRemainTime() {
    // The end is read once, at the start. Without game info it is 0, so the loop is skipped and
    // the page closes at once.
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
        MapLog.Error(fmt::format("Not Exist UserStage : {}", stage.Id));
        return;
    }
    *it = stage;
    // The list entry above is replaced even if no slot is found, so a slot filled later still
    // shows the new stage.
    MultiModeStageItem* slot = SlotOfStage(stage.Id);
    if (!slot) {
        MapLog.Error(fmt::format("Not Exist targetStage : {}", stage.Id));
        return;
    }
    // The slot keeps its own clear and view state; only the stage changes. The new data is in
    // place before the reroll animation starts.
    slot->Setup(stage, slot->IsClear(), _CurrentStageID, {}, {}, slot->IsView(), _isClearState,
                _viewRandomBlocks ? &*_viewRandomBlocks : nullptr);
    slot->RerollStage();
}

void MultiModeChapter::SetUserFirstFloorPosition(MultiModeStageItem& slot) {
    std::vector<MultiModePlayerThumbnail*> markers = slot.Markers();
    // The placing below is made for exactly three markers, where there is one middle position.
    if (markers.size() != 3) {
        MapLog.Error("카운트 안맞음");
        return;
    }
    std::vector<int> positions;
    for (const MultiModePlayerThumbnail* marker : markers) {
        // The places are noted before any marker moves, and the same three are dealt out again, so
        // other children of the floor keep theirs.
        positions.push_back(marker->Owner()->SiblingIndex());
    }
    auto mine =
        std::find_if(markers.begin(), markers.end(), [](const MultiModePlayerThumbnail* m) { return m->IsMe(); });
    if (mine == markers.end()) {
        return;
    }
    // Kept in a variable because the erase makes the iterator invalid.
    MultiModePlayerThumbnail* player = *mine;
    markers.erase(mine);
    // Placed from the first position on, so an earlier move does not shift a later one.
    markers.insert(markers.begin() + 1, player);
    // Puts the user in the middle: A, B and the user at places 0, 1 and 2 become A at 0, the user
    // at 1 and B at 2.
    for (std::size_t k = 0; k < markers.size(); ++k) {
        markers[k]->Owner()->SetSiblingIndex(positions[k]);
    }
}

void MultiModeChapter::OnTop() {
    UIBasePage::OnTop();
    const Qorvel::InGameInfo* run = Run();
    if (!run || !run->ChapterInfo) {
        return;
    }
    const auto* chapters = Table::Get<TableChapterCommon>();
    const Qorvel::ChapterCommonInfoData* row = chapters ? chapters->GetChapterCommon(run->ChapterInfo->Id) : nullptr;
    // A chapter without a table row leaves the music as it is. Chapters of one group share a
    // track.
    if (row) {
        if (BackgroundMusic* music = BackgroundMusic::Instance()) {
            music->Play(fmt::format("BGM_Ingame_Chapter_{}", row->ChapterGroup));
        }
    }
}
