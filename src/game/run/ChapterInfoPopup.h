#pragma once
// The read-only chapter overview of a run (template "Chapter_Info_Popup"), opened from the run's top bar: the
// chapter's name and background, the line of stage nodes with the cleared and the current one, the boss, the
// difficulty tooltip, the player's character and, in a race, where every racer stands at the given moment and the
// player's rank. Beside it: the list of racers on a stage (ChapterPlayerInfoPopup) and the empty snack-completion
// popup (ChapterRewardSnackCompletePopup). Main thread only.

#include "app/ScrollItem.h"
#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/ChapterInfo.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"
#include "engine/record/DateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class ScrollRect;
class Text;
} // namespace engine

namespace Qorvel {
class CharacterThumbnail;
} // namespace Qorvel

class AlertBoss;
class InfiniteScroll;
class MultiModePlayerThumbnail;
class MultiModeStageItem;

class ChapterInfoPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_Info_Popup"};
    static constexpr float BossMarkerLimit = 0.9f;

    ChapterInfoPopup() = default;
    ChapterInfoPopup(const ChapterInfoPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<ChapterInfoPopup>& b);

    // Draws the chapter as it stands at `moment` (the race clock's end when it stopped, else now).
    engine::Routine Setup(Qorvel::ChapterInfo chapterMap, engine::DateTime moment);
    void OnClickToolTipBtn();
    void OnClickClose() { Close(); }

    const std::optional<Qorvel::ChapterInfo>& ChapterMap() const { return _chapterMap; }
    engine::DateTime Moment() const { return _moment; }
    int CurrentID() const { return _currentID; }
    // The node of stage index i once filled, or null.
    MultiModeStageItem* StageInfo(int index) const;

    InfiniteScroll* stageListScroll = nullptr;
    engine::Image* BG_R = nullptr;
    engine::Image* BG_L = nullptr;
    engine::Text* _chapterName = nullptr;
    engine::ScrollRect* _rect = nullptr;
    engine::RectTransform* _content = nullptr;
    AlertBoss* _bossThumbnail = nullptr;
    engine::Text* _textTooltipTitle = nullptr;
    engine::Text* _textTooltip = nullptr;
    engine::SceneObject* _toolTip = nullptr;
    std::vector<MultiModePlayerThumbnail*> _thumbnails;
    engine::SceneObject* _myRankInfo = nullptr;
    engine::Text* _rank = nullptr;
    Qorvel::CharacterThumbnail* _myThumbnail = nullptr;

protected:
    void Awake() override;
    void OnPop() override;

private:
    void OnFill(int index, ScrollItem* item);
    engine::Routine CoPlayNodes();
    void PlaceRacers();
    void ShowThumbnails(bool show);

    std::optional<Qorvel::ChapterInfo> _chapterMap;
    engine::DateTime _moment;
    std::vector<Qorvel::UserStage> _stageList;
    std::vector<int> _clearStageList;
    std::vector<MultiModeStageItem*> StageInfos;
    int _currentID = 0;
    int _scrollListener = 0;
};

// One nickname of the racer list.
class ChapterPlayerInfoPopupItem : public ScrollItem {
public:
    ChapterPlayerInfoPopupItem() = default;
    ChapterPlayerInfoPopupItem(const ChapterPlayerInfoPopupItem& other) : ScrollItem(other) {}
    static void DescribeBindings(engine::ViewBindings<ChapterPlayerInfoPopupItem>& b);

    void Setup(const std::string& nickname);

    engine::Text* _textNickName = nullptr;
};

// The racers who retired on, or are playing, one stage (template "MultiMode_StagePlayerInfo_Popup"). Opened
// without Setup it shows an empty list and empty texts.
class ChapterPlayerInfoPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_StagePlayerInfo_Popup"};

    ChapterPlayerInfoPopup() = default;
    ChapterPlayerInfoPopup(const ChapterPlayerInfoPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<ChapterPlayerInfoPopup>& b);

    void Setup(std::vector<std::string> nicknames, int stage, bool isRetire);
    void OnClickClose() { Close(); }

    const std::vector<std::string>& UserList() const { return _userList; }

    InfiniteScroll* _infiniteScroll = nullptr;
    engine::Text* _stage = nullptr;
    engine::Text* _title = nullptr;

protected:
    void Awake() override;
    void OnPop() override;

private:
    std::vector<std::string> _userList;
};

// The snack-completion popup (template "Common_Reward_SnackCompleted_Popup"); nothing opens it yet, and its set-up
// and close handler do nothing.
class ChapterRewardSnackCompletePopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_Reward_SnackCompleted_Popup"};

    ChapterRewardSnackCompletePopup() = default;
    ChapterRewardSnackCompletePopup(const ChapterRewardSnackCompletePopup& other) : UIBasePopup(other) {}

    void Setup() {}
    void OnClickClose() {}
};

// Registers the overview, its node and face, the racer list and the snack popup (idempotent).
void RegisterChapterInfoViews();
