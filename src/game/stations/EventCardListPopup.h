#pragma once
// The card pick list of the run deck (template "Chapter_EventCardList_Popup"): its use, the cards offered and the
// pick count, set up again in place while open; the close button closes it. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/Skill_UserInfo.h"

#include "engine/assets/ViewBinding.h"

#include <vector>

namespace engine {
class Text;
} // namespace engine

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

    EventCardPopupType PopupType() const { return _popupType; }
    const std::vector<Qorvel::Skill_UserInfo>& Cards() const { return _deckList; }

    engine::Text* TitleText = nullptr;
    engine::Text* SelectDescText = nullptr;
    engine::Text* SelectCountText = nullptr;

protected:
    void Awake() override;

private:
    std::vector<Qorvel::Skill_UserInfo> _deckList;
    EventCardPopupType _popupType = EventCardPopupType::RemoveCard;
};
