#pragma once
// The race result (view template "MultiMode_Result_Popup", on the popup stack): the slot's final lines in a
// recycling list of MultiModeResultListItem rows, the player's own line first, and the race reward, applied and
// shown once by OK. The title names the grade of the raced chapter: the chapter of the slot's record, else the
// chapter of the rift grade held before the race; without a chapter row the grade is empty. Main thread only.

#include "app/ScrollItem.h"
#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "net/messages/MultiplayerMessages.h"
#include "state/records/ItemResult.h"
#include "state/records/MultiplayUser.h"

#include "engine/assets/ViewBinding.h"

#include <optional>
#include <vector>

namespace engine {
class SceneObject;
class Text;
} // namespace engine
class InfiniteScroll;

// One line of the result list.
class MultiModeResultListItem : public ScrollItem {
public:
    MultiModeResultListItem() = default;
    MultiModeResultListItem(const MultiModeResultListItem& other) : ScrollItem(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeResultListItem>& b);

    // Background on even indexes; the own mark and the profile's nickname for the player's line, else the
    // line's nickname (empty when it has none); the score; a medal for ranks 1 to 3, else the rank as text; the
    // reward area emptied. `grade` is not shown.
    void Setup(const Qorvel::MultiplayScore& score, int grade, int index);

    engine::SceneObject* _goMe = nullptr;
    engine::SceneObject* _goRetire = nullptr;
    engine::Text* _textNickName = nullptr;
    engine::Text* _textScore = nullptr;
    engine::SceneObject* _go1st = nullptr;
    engine::SceneObject* _go2nd = nullptr;
    engine::SceneObject* _go3rd = nullptr;
    engine::Text* _textNormalRanking = nullptr;
    engine::SceneObject* _goRewardPivot = nullptr;
    engine::SceneObject* _goItemSlot = nullptr;
    engine::SceneObject* _goImageListBox = nullptr;
    Qorvel::MultiplayScore _multiplayScore;
};

class MultiModeResult : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_Result_Popup"};

    MultiModeResult() = default;
    MultiModeResult(const MultiModeResult& other) : UIBasePage(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeResult>& b);

    // Title, the lines (own first, then by rank, ties in reply order) and the reward kept for OK.
    void Setup(const Qorvel::LocalResponse::MultiplayResult& response);
    void OnFillItem(int index, ScrollItem* item);
    // Once per Setup: applies the reward, redraws the lobby HUD's currencies, shows the reward popup whose close
    // asks for the season again (without a reward the season is asked for at once), and closes.
    void OnClickResult();
    bool OnPreBack() override { return false; }

    const std::vector<Qorvel::MultiplayScore>& Lines() const { return _multiplayScoreList; }

    engine::Text* _title = nullptr;
    InfiniteScroll* _infiniteScroll = nullptr;

protected:
    void Awake() override;

private:
    std::vector<Qorvel::MultiplayScore> _multiplayScoreList;
    std::optional<Qorvel::ItemResult> _rewardResult;
    int _riftGrade = 0;
    int _riftPoint = 0;
    bool _resultTaken = false;
};

// Registers the result popup, its row, and the step-up popup with its stars with the template readers
// (idempotent).
void RegisterMultiResultViews();
