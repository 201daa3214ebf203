#pragma once
// The race's chapter page (template "MultiMode_Chapter", on the page stack): the race chapter's stages as a
// horizontal list of slots, a face marker per player on the slot of the stage that player is on at the race time,
// and a tile per player with the live rank. Play mode follows the player's own running race; watch mode shows a
// slot's race from the season page and closes itself at that race's end time. Marker refreshes wait in a queue and
// run from the fixed step one at a time. Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "state/records/ChapterInfo.h"
#include "state/records/MultiplayGameInfo.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class SceneObject;
class ScrollRect;
} // namespace engine

class AlertBoss;
class InfiniteScroll;
class MultiModeCRT;
class MultiModePlayerThumbnail;
class MultiModeStageItem;
class ScrollItem;

class MultiModeChapter : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_Chapter"};
    // Above this horizontal scroll position the boss slot is in view and its alert hides.
    static constexpr float BossAlertLimit = 0.9f;

    MultiModeChapter() = default;
    MultiModeChapter(const MultiModeChapter& other) : UIBasePage(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeChapter>& b);

    // Play mode for the current race (none when the race service has none) and the run's stage list; isClear: the
    // call follows a stage clear, and the clear sequence plays. Stops a running refresh or clear sequence, empties
    // the refresh queue and places every marker at the present race time.
    void Setup(bool isClear);
    // Watch mode for game, which the page keeps: its own chapter map and recorded clear type, no request; the page
    // closes itself once the game's end time has passed on the server clock.
    void SetupView(const Qorvel::MultiplayGameInfo& game);
    // A new marker refresh, not started: the race clock queues it (QueueRefresh).
    engine::Routine RefreshThumbNail();
    // Queues a refresh; the fixed step starts the next one whenever none is running.
    void QueueRefresh(engine::Routine refresh);
    // Redraws every tile at the present race time; nothing before the stage slots exist.
    void RefreshCRT();
    // Puts a rerolled stage into the stage list and its slot, which plays the roulette; an unknown id is logged.
    void RerollUserStage(const Qorvel::UserStage& stage);
    // Starts the stage appear sequence once the start-point page has closed.
    void PlayStageSetting();
    // Starts the clear sequence.
    void StageClearAni();
    // Puts the player's marker in the middle of a slot's three markers; another count is logged.
    void SetUserFirstFloorPosition(MultiModeStageItem& slot);

    const std::shared_ptr<Qorvel::MultiplayGameInfo>& Race() const { return _multiplayGameInfo; }
    const std::vector<Qorvel::UserStage>& Stages() const { return _stages; }
    // The last Setup followed a stage clear.
    bool IsClearState() const { return _setupAfterClear; }
    bool IsStageSettingPlayed() const { return _stageSettingPlayed; }
    bool IsView() const { return _isView; }
    int CurrentStageID() const { return _CurrentStageID; }
    bool IsPlayingRefresh() const { return _isPlayingrefreshThumnail; }
    std::size_t QueuedRefreshes() const { return _refreshThumbnail.size(); }
    // Where the players stood after the last finished refresh: stage id -> nicknames.
    const std::map<int, std::vector<std::string>>& PlayerLocation() const { return _playerLocation; }
    // The live slot of a list index; null before the list fills it.
    MultiModeStageItem* Slot(int index) const;
    // The live slot showing a stage id; null when none does.
    MultiModeStageItem* SlotOfStage(int stageId) const;
    // The marker of a nickname; null when none has it.
    MultiModePlayerThumbnail* Marker(const std::string& nickname) const;

    std::vector<MultiModeCRT*> _multiModeCRT;
    std::vector<MultiModePlayerThumbnail*> _thumbnails;
    InfiniteScroll* stageListScroll = nullptr;
    engine::ScrollRect* _rect = nullptr;
    engine::RectTransform* _content = nullptr;
    AlertBoss* _bossThumbnail = nullptr;
    engine::SceneObject* _markerHome = nullptr; // where markers wait while the list is rebuilt

protected:
    void OnTop() override;
    void FixedUpdate() override;

private:
    // The player list: the game's opponents in order, then the player.
    std::vector<Qorvel::MultiplayUser> Players() const;
    // The stage a player stands on at t; the player's own marker follows the run's current stage in play mode.
    int StageOf(const Qorvel::MultiplayUser& player, double t) const;
    void SetChapterStageList(const Qorvel::ChapterInfo& chapter);
    void OnFillItem(int index, ScrollItem* item);
    void SetCurrectStage();
    void OnScroll(float horizontal);
    void SetThumbnail(bool isClearSet, bool isSetView);
    // Tiles: the player first, then the opponents, each with its live rank.
    void SetCrts(long playTime, int slotIndex);
    engine::Routine CoRefresh(engine::Routine refresh);
    engine::Routine ThumnailOut(std::vector<MultiModePlayerThumbnail*> leaving, MultiModePlayerThumbnail* mover,
                                engine::SceneObject* target);
    engine::Routine PlayClearAni();
    engine::Routine StageSetting();
    engine::Routine CoRemainTime();
    void StopRefreshes();

    std::shared_ptr<Qorvel::MultiplayGameInfo> _multiplayGameInfo;
    std::vector<Qorvel::UserStage> _stages;
    std::vector<int> _ClearStageList;
    std::optional<std::vector<int>> _viewRandomBlocks;           // watch mode: the shown game's random blocks
    std::optional<std::vector<MultiModeStageItem*>> _stageItems; // none until the stage list is built
    int _CurrentStageID = 0;
    bool _isClearState = false; // handed to the slots; ends when the list has filled its items
    bool _setupAfterClear = false;
    bool _stageSettingPlayed = false;
    bool _isView = false;
    std::deque<engine::Routine> _refreshThumbnail;
    bool _isPlayingrefreshThumnail = false;
    engine::RoutineHandle _refreshRunning;
    engine::RoutineHandle _clearRunning;
    std::map<int, std::vector<std::string>> _playerLocation;
    engine::RoutineHandle _remainTime;
};
