#pragma once
// The race chapter's information popup (template "MultiMode_ChapterInfo_Popup"), opened from the season page: the
// chapter of the player's rift grade with its stars, the season's end countdown, and three tabs (the season's snack
// and equipment, the grade's rules, the grade's rewards); the rule and reward tabs browse the other grades. Main
// thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/ItemForm.h"
#include "data/rows/BuffData.h"
#include "data/rows/CommonMultiPlayInfoData.h"
#include "data/rows/CommonRiftInfo.h"

#include "engine/assets/ViewBinding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

class InfiniteScroll;
class ItemSlot;
class ScrollItem;
class TimeTracker;

class MultiModeChapterInfoPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_ChapterInfo_Popup"};
    static constexpr std::string_view ChapterAtlas = "Assets/Bundles/Atlas/Chapter.spriteatlas";
    static constexpr std::string_view CookAtlas = "Assets/Bundles/Atlas/InstanceBuff.spriteatlas";

    enum class ChapterInfoPopupState { SeasonInfo = 0, EscapeInfo = 1, RewardInfo = 2 };

    MultiModeChapterInfoPopup() = default;
    MultiModeChapterInfoPopup(const MultiModeChapterInfoPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeChapterInfoPopup>& b);
    // Registers the popup and the list, item slot and countdown its template holds (idempotent).
    static void Register();

    // Fills the popup for the player's season and rift grade and shows the current tab.
    void Setup();
    // Shows the current tab for CurrentGrade.
    void SetContent();
    void OnFill(int index, ScrollItem* item);
    // The grade arrows: one grade down or up, clamped to the rift table, then SetContent.
    void OnclickLeft();
    void OnclickRight();
    // The season snack's detail popup.
    void OnClickFood();
    void OnClickClose() { Close(); }

    int CurrentGrade() const { return _currentGrade; }
    // Clamped between the lowest and highest Grade of the rift table; as given with an empty table.
    void SetCurrentGrade(int grade);
    // The number in the name of the first toggle that is on; 0 when none is.
    int CurrentTab() const;
    const std::vector<Qorvel::ViewForm>& RewardList() const { return _rewardList; }

    engine::Text* _chapterName = nullptr;
    engine::Image* _chapterImg = nullptr;
    std::vector<engine::SceneObject*> _starObj;
    std::vector<engine::SceneObject*> _starPoint;
    std::vector<engine::SceneObject*> _starEmpty;
    engine::Text* _limitText = nullptr;
    TimeTracker* _timer = nullptr;
    std::vector<engine::Toggle*> _toggles;
    std::vector<engine::SceneObject*> _contents;
    engine::Image* _food = nullptr;
    engine::Text* _foodDesc = nullptr;
    ItemSlot* _seasonEquip = nullptr;
    engine::Text* _escapeBigTitle = nullptr;
    engine::Text* _escapeInfo = nullptr;
    engine::SceneObject* _goInfoButtonL = nullptr;
    engine::SceneObject* _goInfoButtonR = nullptr;
    engine::Text* _rewardTitle = nullptr;
    InfiniteScroll* _rewardScroll = nullptr;
    engine::SceneObject* _goClearButtonL = nullptr;
    engine::SceneObject* _goClearButtonR = nullptr;

protected:
    void Awake() override;
    void OnPop() override;

private:
    // The player's own grade again, then SetContent: a tab switch leaves a browsed grade.
    void OnToggle();
    void ShowArrows(engine::SceneObject* left, engine::SceneObject* right) const;

    std::optional<Qorvel::CommonMultiPlayInfoData> _commonMultiPlayInfo;
    std::optional<Qorvel::CommonRiftInfo> _commonRiftInfo;
    std::vector<Qorvel::ViewForm> _rewardList;
    std::optional<Qorvel::InstanceBuffData> _seasonBuff;
    int _currentGrade = 0;
};
