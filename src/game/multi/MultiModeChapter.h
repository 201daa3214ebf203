#pragma once
// The race's chapter page (template "MultiMode_Chapter", on the page stack): the race chapter's stages, a face
// marker per racer and a tile per racer. Play mode follows the player's own running race; watch mode shows a slot's
// race from the season page and closes itself at that race's end time. Marker refreshes wait in a queue and run
// from the fixed step one at a time. Main thread only.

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

class MultiModeCRT;
class MultiModeStageItem;

class MultiModeChapter : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_Chapter"};

    MultiModeChapter() = default;
    MultiModeChapter(const MultiModeChapter& other) : UIBasePage(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeChapter>& b);

    // Play mode for the current race (none when the race service has none) and the run's stage list; isClear: the
    // call follows a stage clear. Stops a running refresh and empties the refresh queue.
    void Setup(bool isClear);
    // Watch mode for game, which the page keeps: its own chapter map and recorded clear type; the page closes
    // itself once the game's end time has passed.
    void SetupView(const Qorvel::MultiplayGameInfo& game);
    // A new marker refresh, not started: the race clock queues it (QueueRefresh).
    engine::Routine RefreshThumbNail();
    // Queues a refresh; the fixed step starts the next one whenever none is running.
    void QueueRefresh(engine::Routine refresh);
    // Redraws every tile at the present race time; nothing before the stage list exists.
    void RefreshCRT();
    // Replaces the stage of the same Id in the page's stage list; an unknown Id is logged and changes nothing.
    void RerollUserStage(const Qorvel::UserStage& stage);
    // Starts the stage appear sequence.
    void PlayStageSetting();

    const std::shared_ptr<Qorvel::MultiplayGameInfo>& Race() const { return _multiplayGameInfo; }
    const std::vector<Qorvel::UserStage>& Stages() const { return _stages; }
    bool IsClearState() const { return _isClearState; }
    bool IsStageSettingPlayed() const { return _stageSettingPlayed; }
    bool IsView() const { return _isView; }
    int CurrentStageID() const { return _CurrentStageID; }
    bool IsPlayingRefresh() const { return _isPlayingrefreshThumnail; }
    std::size_t QueuedRefreshes() const { return _refreshThumbnail.size(); }
    // Where the racers stood after the last finished refresh: stage id -> nicknames.
    const std::map<int, std::vector<std::string>>& PlayerLocation() const { return _playerLocation; }

    std::vector<MultiModeCRT*> _multiModeCRT;

protected:
    void FixedUpdate() override;

private:
    // The stage list of a chapter map and the tiles drawn again.
    void SetChapterStageList(const Qorvel::ChapterInfo& chapter);
    // Tiles: the player first, then the opponents, each with its live rank.
    void SetCrts(long playTime, int slotIndex);
    engine::Routine CoRefresh(engine::Routine refresh);
    engine::Routine CoRemainTime();
    void StopRefreshes();

    std::shared_ptr<Qorvel::MultiplayGameInfo> _multiplayGameInfo;
    std::vector<Qorvel::UserStage> _stages;
    std::vector<int> _ClearStageList;
    std::optional<std::vector<MultiModeStageItem*>> _stageItems; // none until the stage list is built
    int _CurrentStageID = 0;
    bool _isClearState = false;
    bool _stageSettingPlayed = false;
    bool _isView = false;
    std::deque<engine::Routine> _refreshThumbnail;
    bool _isPlayingrefreshThumnail = false;
    engine::RoutineHandle _refreshRunning;
    std::map<int, std::vector<std::string>> _playerLocation;
    engine::RoutineHandle _remainTime;
};
