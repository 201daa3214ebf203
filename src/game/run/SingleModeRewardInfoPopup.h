#pragma once
// The chapter's information and start popup (template "SingleMode_RewardInfo_Popup"), opened from the centred
// card of the chapter selection and embedded twice in the first tutorial: the chapter's first-clear and
// normal-clear rewards, its description, the cleared mark and the stamina cost. Start checks the stamina: short,
// it tells the player and opens the stamina offers; enough, it sends "outgame/singleplay-start" once per
// showing, and a first-time player's first start also clears tutorial "1" once the server has accepted it. A
// refused or failed start can be tried again. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/ItemForm.h"

#include "engine/Component.h"
#include "engine/assets/ViewBinding.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class SceneObject;
class Text;
} // namespace engine

class InfiniteScroll;
class ScrollItem;

class SingleModeRewardInfoPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"SingleMode_RewardInfo_Popup"};
    // The chapter whose information panel opens with the popup: the first tutorial's, the one chapter a first-time
    // player's selection shows (SingleMode_Root::FirstTutorialGroup).
    static constexpr int FirstChapterId = 1000;

    SingleModeRewardInfoPopup() = default;
    SingleModeRewardInfoPopup(const SingleModeRewardInfoPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<SingleModeRewardInfoPopup>& b);

    // Fills every part for the chapter and resets the start guard.
    void Setup(int chapterId);
    void OnClickStart();
    // Flips the chapter information panel and its two toggle buttons.
    void OnClickOpen();
    void OnClickHelp();
    // The read-only loadout of the player's own state.
    void OnClickInventory();
    void OnClickClose() { Close(); }

    int ChapterId() const { return _chapterID; }
    int NeedStamina() const { return _needStaminaValue; }
    bool IsClickStart() const { return _isClickStart; }
    const std::vector<Qorvel::ViewForm>& FirstClearRewards() const { return _firstClearRewardList; }
    const std::vector<Qorvel::ViewForm>& NormalClearRewards() const { return _normalClearRewardList; }

    InfiniteScroll* _firstClearScroll = nullptr;
    InfiniteScroll* _normalClearScroll = nullptr;
    engine::Text* _textChapterDesc = nullptr;
    engine::Text* _textStamina = nullptr;
    engine::SceneObject* _clearObj = nullptr;
    engine::SceneObject* _goRewardTutorialEmpty = nullptr;
    engine::SceneObject* _goChapterInfo = nullptr;
    engine::SceneObject* _goOpenOnBtn = nullptr;
    engine::SceneObject* _goOpenOffBtn = nullptr;
    engine::SceneObject* _goHelp = nullptr;
    engine::SceneObject* _goButtonInven = nullptr;
    engine::SceneObject* _goButtonClose = nullptr;
    engine::SceneObject* _goTutorialBlack = nullptr;
    engine::Animation* _animation = nullptr;

    // Unless the stamina popup is open: fetches the advert-watch list and, once it has arrived, opens the stamina
    // popup. A refusal or a failed request is logged.
    static void OpenStaminaPopupWithAdList();

protected:
    void Awake() override;

private:
    void StartWithStamina();
    void ShowStaminaShortage();
    static void FillReward(const std::vector<Qorvel::ViewForm>& list, int index, ScrollItem* item);

    int _chapterID = 0;
    int _needStaminaValue = 0;
    bool _isClickStart = false;
    std::vector<Qorvel::ViewForm> _firstClearRewardList;
    std::vector<Qorvel::ViewForm> _normalClearRewardList;
};

// A text panel of chapter information a template may hold; nothing of the run fills it.
class SingleModeChapterInfoList : public engine::Component {
public:
    SingleModeChapterInfoList() = default;
    SingleModeChapterInfoList(const SingleModeChapterInfoList&) = default;
    static void DescribeBindings(engine::ViewBindings<SingleModeChapterInfoList>& b);

    void Setup(const std::string& text);

    engine::Text* _textDesc = nullptr;
};
