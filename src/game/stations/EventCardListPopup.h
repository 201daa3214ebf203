#pragma once
// The card pick list of the run deck or of an event's offer (template "Chapter_EventCardList_Popup"), one use per
// EventCardPopupType: the texts, the close button, what a tap opens and which request its OK sends. The list
// holds copies of the cards; it is set up again in place by the result sequencer with the remaining pick count.
// An empty list or a used-up count shows an OK box that closes the list. Closing it without a reward removal
// marks an open reward list's removal row as passed over. Main thread only.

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
    const std::vector<CardSlot*>& Slots() const { return _cardSlot; }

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
