#pragma once
// The card pick list of the run deck (template "Chapter_EventCardList_Popup"). So far it serves the stage reward's
// card removal (type RemoveCard): a tap opens the removal confirmation, whose OK sends "ingame/reward-remove-card";
// closing the list without a removal marks the reward list's removal row as skipped. The other uses set their
// texts only; their picks come with the stations. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/Skill_UserInfo.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <vector>

namespace engine {
class SceneObject;
class ScrollRect;
class Text;
} // namespace engine

class CardSlot;
class InfiniteScroll;
class ScrollItem;

// Uses of the card pick list.
enum class EventCardPopupType {
    EventGainCard = 0,
    EventRemoveCard = 1,
    EventRemoveCard_TypeSelect = 2,
    EventReinforceCard = 3,
    EventChangeCard = 4,
    RemoveCard = 5,
    RestRemoveCard = 6,
    ReinforceCard = 7,
};

class EventCardListPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_EventCardList_Popup"};

    EventCardListPopup() = default;
    EventCardListPopup(const EventCardListPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<EventCardListPopup>& b);

    void Setup(EventCardPopupType popupType, const std::vector<Qorvel::Skill_UserInfo>& cards, int pickCount);
    void OnClickBack() { Close(); }
    void OnTop() override;
    void OnclickSkillCard(int index);
    void SetScrollRect(bool on);

    EventCardPopupType PopupType() const { return _popupType; }
    const std::vector<Qorvel::Skill_UserInfo>& Cards() const { return _deckList; }
    bool IsSkip() const { return _isSkip; }

    InfiniteScroll* deckListScroll = nullptr;
    engine::ScrollRect* _scrollRect = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Text* SelectDescText = nullptr;
    engine::Text* SelectCountText = nullptr;
    engine::SceneObject* _goClose = nullptr;

protected:
    void Awake() override;
    // However it closes: when no removal was sent, the reward list's removal row is marked as skipped.
    void OnPop() override;

private:
    void OnFill(int index, ScrollItem* item);
    void OnPick(int index);

    std::vector<Qorvel::Skill_UserInfo> _deckList;
    std::vector<CardSlot*> _cardSlot;
    std::function<void(int)> _cbClickSkillcard;
    EventCardPopupType _popupType = EventCardPopupType::RemoveCard;
    bool _isSkip = true;
};
