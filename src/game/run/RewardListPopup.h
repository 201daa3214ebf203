#pragma once
// The stage reward list after a won battle (template "Battle_StageClear_Popup"): one row per reward kind the
// server offered, in a fixed order whatever the order of the offer. Each row is taken or skipped; a take opens a
// choice or sends a request whose reply handler (StageRewardHandlers) updates the run and marks the row through
// RefreshReward. Once every row is done the next button shows; next sends "ingame/clear-stage-ingame" once per
// showing with the run clock. A back action never closes the list. Main thread only.

#include "app/ScrollItem.h"
#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/enums/QorvelEnums.h"
#include "net/messages/BattleMessages.h"

#include "engine/Object.h"
#include "engine/assets/ViewBinding.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

class InfiniteScroll;
class InstanceBuffToolTip;
class RewardListPopup;

// One row of the list: its kind, its face (take, opened, received) and its take and skip actions.
class RewardListItem : public ScrollItem {
public:
    struct RewardListData;
    using Action = std::function<void()>;

    RewardListItem() = default;
    RewardListItem(const RewardListItem& other);
    static void DescribeBindings(engine::ViewBindings<RewardListItem>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        ScrollItem::ReadViewFields(view, fields);
        fields.Read("itemIconAtlas", view._itemIconAtlas);
        fields.Read("instanceBuffSpriteAtlas", view._instnaceBuffSpriteAtlas);
    }

    // Label, icon and skip button by kind; received face when isReceive.
    void SetUp(int dataIndex, Qorvel::RewardTypes rewardType, RewardListPopup* parent, Action cbClick, bool isReceive,
               int index, Action cbSkipClick, const nlohmann::ordered_json& data);

    // Take button shown; opened and received marks hidden.
    void ShowTake();
    // Opened mark shown, take button hidden.
    void ShowOpened();
    // Received mark shown, take button and opened mark hidden.
    void ShowReceived();
    void HideSkip();
    void HideToolTip();

    void OnClickButton();
    void OnClickSkip();
    void OnClickIcon();

    Qorvel::RewardTypes RewardType() const { return _rewardType; }
    int Index() const { return _index; }
    bool IsOpenedFace() const;
    bool IsReceivedFace() const;
    bool IsTakeFace() const;

    Qorvel::RewardTypes _rewardType = Qorvel::RewardTypes::None;
    int _index = -1;
    nlohmann::ordered_json _data;
    RewardListPopup* _parent = nullptr;
    Action _cbClick;
    Action _cbSkipClick;
    engine::Text* _rewardText = nullptr;
    engine::Image* _rewardIcon = nullptr;
    std::string _itemIconAtlas;
    std::string _instnaceBuffSpriteAtlas;
    engine::SceneObject* _goToolTip = nullptr;
    InstanceBuffToolTip* _instanceBuffToolTip = nullptr;
    engine::Button* _toolTipBtn = nullptr;
    engine::SceneObject* _goButton = nullptr;
    engine::SceneObject* _goView = nullptr;
    engine::SceneObject* _goReceived = nullptr;
    engine::SceneObject* _goButtonSkip = nullptr;

protected:
    void Awake() override;
};

class RewardListPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_StageClear_Popup"};

    struct RewardListData {
        int index = 0;
        Qorvel::RewardTypes rewardType = Qorvel::RewardTypes::None;
        // The kind's first list value, or the whole list for Card.
        nlohmann::ordered_json parameters;
    };

    RewardListPopup() = default;
    RewardListPopup(const RewardListPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<RewardListPopup>& b);

    // Builds the rows of the offer and resets every per-showing flag.
    void Setup(const Qorvel::LocalResponse::ClearStageIngame& message);
    // Marks the row of a kind done, showing it received unless skipped; then judges the next button.
    void RefreshReward(Qorvel::RewardTypes type, bool isSkip);
    // The snack just granted: its result popup, or the "no snack" box; either marks InstanceBuff when closed.
    void ShowBuffResult(const std::string& buffId);
    void CloseAllToolTip();
    bool OnPreBack() override { return false; }

    void OnClickGoldReward() {}
    void OnClickInstanceBuffReward();
    void OnClickEquipmentCardReward();
    void OnClickEquipmentCardSkip();
    void OnClickCardReward();
    void OnClickCardRemoveReward();
    void OnClickRemoveCardSkip();
    void OnClickMedicalKitReward();
    void OnClickCashReward();
    // The bottom button (both faces): next, once per showing.
    void OnClickBack();

    // The two faces of the bottom button: the plain one, or the one with the card-skip price.
    void ShowBottomFace(bool badgeFace);

    const std::vector<RewardListData>& Rows() const { return _RewardListDatas; }
    const std::vector<bool>& DoneFlags() const { return _RewardTypeCheckList; }
    // The first row view of that kind, or null.
    RewardListItem* ItemOf(Qorvel::RewardTypes type) const;
    bool NextShown() const;
    bool IsMove() const { return isMove; }

    InfiniteScroll* infiniteScroll = nullptr;
    engine::SceneObject* _goNextButton = nullptr;
    engine::SceneObject* _normalBtn = nullptr;
    engine::SceneObject* _badgeBtn = nullptr;
    engine::Text* _price = nullptr;

protected:
    void Awake() override;
    void OnPop() override;

private:
    void OnFillItem(int index, ScrollItem* item);
    void SetDone(Qorvel::RewardTypes type);
    void CheckNext();
    const RewardListData* DataOf(Qorvel::RewardTypes type) const;

    std::vector<RewardListData> _RewardListDatas;
    std::vector<engine::Ref<RewardListItem>> _RewardItemList;
    std::vector<bool> _RewardTypeCheckList;
    std::vector<std::string> _cardList;
    bool isMove = false;
    bool firstCardReward = true;
};
