#include "game/stations/EventCardListPopup.h"

#include "ui/StringHelper.h"

#include "engine/ui/Text.h"

namespace {

struct ListTexts {
    const char* Title;
    const char* Desc;
    const char* Count;
};

ListTexts TextsOf(EventCardPopupType type) {
    switch (type) {
    case EventCardPopupType::EventGainCard:
        return {"인게임팝업_카드받기_타이틀", "인게임팝업_카드받기_안내문구", "인게임팝업_카드받기_카운트"};
    case EventCardPopupType::EventReinforceCard:
    case EventCardPopupType::ReinforceCard:
        return {"인게임팝업_카드강화_타이틀", "인게임팝업_카드강화_안내문구", "인게임팝업_카드강화_카운트"};
    case EventCardPopupType::EventChangeCard:
        return {"인게임팝업_카드변경_타이틀", "인게임팝업_카드변경_안내문구", "인게임팝업_카드변경_카운트"};
    default:
        return {"인게임팝업_카드제거_타이틀", "인게임팝업_카드제거_안내문구", "인게임팝업_카드제거_카운트"};
    }
}

} // namespace

void EventCardListPopup::DescribeBindings(engine::ViewBindings<EventCardListPopup>& b) {
    b.Bind(&EventCardListPopup::TitleText, "Frame/Title");
    b.Bind(&EventCardListPopup::SelectDescText, "Frame/Desc");
    b.Bind(&EventCardListPopup::SelectCountText, "Frame/Count");
}

void EventCardListPopup::Awake() {
    Handlers().Register("OnClickBack", this, &EventCardListPopup::OnClickBack);
}

void EventCardListPopup::Setup(EventCardPopupType popupType, const std::vector<Qorvel::Skill_UserInfo>& cards,
                               int pickCount) {
    _popupType = popupType;
    _deckList = cards;
    const ListTexts texts = TextsOf(popupType);
    if (TitleText) {
        TitleText->SetText(StringHelper::GetString(texts.Title));
    }
    if (SelectDescText) {
        SelectDescText->SetText(StringHelper::GetString(texts.Desc));
    }
    if (SelectCountText) {
        SelectCountText->SetText(StringHelper::GetStringFormat(texts.Count, pickCount));
    }
}
