#pragma once
// The two steps after a transcendence or a socket increase, both on the overlay stack. The working popup plays the
// upgrade's clip (back refused: template "exitOnBack" false) and then, once, opens the result popup, whether the clip
// ended, was skipped or is missing. The result popup shows success or failure, the piece and its main-stat change,
// then on OK the card page when the granted card changed; it redraws the workshop behind itself when it opens.
// Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "app/UIViewController.h"
#include "game/equipment/WorkShopRoot.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserItem.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <string>

namespace engine {
class Animation;
class SceneObject;
class Text;
} // namespace engine

class ItemSlot;
class SkillCardInfo;

class WorkShopDogResultPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Workshop_Result_Working_Popup"};
    static constexpr const char* TranscendClip = "Workshop_Result_Working_Popup_transcend";
    static constexpr const char* RegenerateClip = "Workshop_Result_Working_Popup_regenerate";

    WorkShopDogResultPopup() = default;
    WorkShopDogResultPopup(const WorkShopDogResultPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<WorkShopDogResultPopup>& b);

    // Keeps the arguments and plays the clip of the kind of upgrade (transcend for Transcendence, regenerate for
    // SocketIncrease); any other state goes straight to the result.
    void Setup(WorkShopRoot::LeftTabState state, bool success, const Qorvel::UserEquipment& current,
               const Qorvel::UserEquipment& before, const Qorvel::UserItem& userItem = {});
    // The clip to its end (a missing clip is logged and ends the wait at once), then the result.
    engine::Routine CoPlayAni(std::string clipName);
    // Stops the clip and shows the result now.
    void OnClickSkip();

    engine::Animation* _ani = nullptr;

protected:
    void Awake() override;

private:
    // Pushes and sets up the result popup and closes this one; only the first call does anything.
    void ShowResult();

    WorkShopRoot::LeftTabState _state = WorkShopRoot::LeftTabState::Reinforce;
    bool _success = false;
    Qorvel::UserEquipment _currentEquip;
    Qorvel::UserEquipment _beforeEquip;
    Qorvel::UserItem _userItem;
    bool _shown = false;
};

class WorkShopResultPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Workshop_Result_Popup"};
    static constexpr const char* PositiveClip = "Workshop_Result_positive";
    static constexpr const char* NegativeClip = "Workshop_Result_negative";
    static constexpr const char* StarClipPrefix = "Item_Slot_Transcend_Area_Star";

    WorkShopResultPopup() = default;
    WorkShopResultPopup(const WorkShopResultPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<WorkShopResultPopup>& b);

    // Draws the outcome on the stat page and puts the open workshop back on the resulting piece (none once a
    // transcendence has reached the last step), with no material chosen. userItem is not used.
    void Setup(WorkShopRoot::LeftTabState state, bool isSuccess, const Qorvel::UserEquipment& equip,
               const Qorvel::UserEquipment& beforeEquip, const Qorvel::UserItem& userItem = {});
    // On the stat page: hides it and shows the card page when the card changed or came first, else closes. On a
    // card page: closes; after a transcendence that dropped the target, through the last-step notice.
    void OnClickOk();

    engine::SceneObject* _success = nullptr;
    engine::SceneObject* _fail = nullptr;
    engine::Text* _title = nullptr;
    ItemSlot* _slot = nullptr;
    engine::SceneObject* _successStatObj = nullptr;
    engine::SceneObject* _failStatObj = nullptr;
    engine::SceneObject* _statContent = nullptr;
    engine::SceneObject* _cardChangeContent = nullptr;
    engine::SceneObject* _cardAddContent = nullptr;
    engine::Text* _equipmentName = nullptr;
    engine::Text* _upgradeInfoText = nullptr;
    SkillCardInfo* _before = nullptr;
    SkillCardInfo* _after = nullptr;
    SkillCardInfo* _card = nullptr;
    engine::Animation* _ani = nullptr;
    engine::Animation* _starAni = nullptr;

protected:
    void Awake() override;

private:
    void RedrawWorkshop(const Qorvel::UserEquipment& equip);
    void Finish();

    Qorvel::UserEquipment _beforeEquip;
    Qorvel::UserEquipment _afterEquip;
    WorkShopRoot::LeftTabState _state = WorkShopRoot::LeftTabState::Reinforce;
};

// Three texts of the workshop's templates: a stat's name, its value before and after.
class WorkShopStat : public UIViewController {
public:
    WorkShopStat() = default;
    WorkShopStat(const WorkShopStat& other) : UIViewController(other) {}
    static void DescribeBindings(engine::ViewBindings<WorkShopStat>& b);

    void Setup(const std::string& desc, const std::string& before, const std::string& after);

    engine::Text* _desc = nullptr;
    engine::Text* _before = nullptr;
    engine::Text* _after = nullptr;
};

// The template classes of the workshop's four upgrade tabs, their rows and the result popups.
void RegisterWorkShopTabViews();
