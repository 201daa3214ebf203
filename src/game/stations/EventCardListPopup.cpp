#include "game/stations/EventCardListPopup.h"

#include "app/UIManager.h"
#include "game/cards/CardSlot.h"
#include "game/cards/SkillCardInfo.h"
#include "game/run/RewardListPopup.h"
#include "game/run/RunHandlerSupport.h"
#include "game/stations/RemoveCardPopup.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>

namespace {

void Show(engine::SceneObject* node, bool on) {
    if (node) {
        node->SetActive(on);
    }
}

struct ListTexts {
    const char* Title;
    const char* Desc;
    const char* Count;
    bool Close;
};

const ListTexts* TextsOf(EventCardPopupType type) {
    static const ListTexts gain{"인게임팝업_카드받기_타이틀", "인게임팝업_카드받기_안내문구", "인게임팝업_카드받기_카운트", false};
    static const ListTexts remove{"인게임팝업_카드제거_타이틀", "인게임팝업_카드제거_안내문구", "인게임팝업_카드제거_카운트", false};
    static const ListTexts removeClose{"인게임팝업_카드제거_타이틀", "인게임팝업_카드제거_안내문구", "인게임팝업_카드제거_카운트", true};
    static const ListTexts reinforce{"인게임팝업_카드강화_타이틀", "인게임팝업_카드강화_안내문구", "인게임팝업_카드강화_카운트", false};
    static const ListTexts reinforceClose{"인게임팝업_카드강화_타이틀", "인게임팝업_카드강화_안내문구", "인게임팝업_카드강화_카운트", true};
    static const ListTexts change{"인게임팝업_카드변경_타이틀", "인게임팝업_카드변경_안내문구", "인게임팝업_카드변경_카운트", false};
    switch (type) {
    case EventCardPopupType::EventGainCard: return &gain;
    case EventCardPopupType::EventRemoveCard:
    case EventCardPopupType::EventRemoveCard_TypeSelect: return &remove;
    case EventCardPopupType::EventReinforceCard: return &reinforce;
    case EventCardPopupType::EventChangeCard: return &change;
    case EventCardPopupType::RemoveCard:
    case EventCardPopupType::RestRemoveCard: return &removeClose;
    case EventCardPopupType::ReinforceCard: return &reinforceClose;
    }
    return nullptr;
}

} // namespace

void EventCardListPopup::DescribeBindings(engine::ViewBindings<EventCardListPopup>& b) {
    b.Bind(&EventCardListPopup::deckListScroll, "Frame/Scroll");
    b.Bind(&EventCardListPopup::_scrollRect, "Frame/Scroll");
    b.Bind(&EventCardListPopup::TitleText, "Frame/Title");
    b.Bind(&EventCardListPopup::SelectDescText, "Frame/Desc");
    b.Bind(&EventCardListPopup::SelectCountText, "Frame/Count");
    b.Bind(&EventCardListPopup::_goClose, "Frame/Close");
}

void EventCardListPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickBack", this, &EventCardListPopup::OnClickBack);
}

void EventCardListPopup::OnPop() {
    UIBasePopup::OnPop();
    if (_isSkip) {
        UIManager* ui = UIManager::Instance();
        if (RewardListPopup* list = ui ? ui->FindPopup<RewardListPopup>() : nullptr) {
            list->RefreshReward(Qorvel::RewardTypes::RemoveCard, true);
        }
    }
    if (deckListScroll) {
        deckListScroll->OnFill = [](int, ScrollItem*) {};
    }
}

void EventCardListPopup::Setup(EventCardPopupType popupType, const std::vector<Qorvel::Skill_UserInfo>& cards,
                               int pickCount) {
    // 1
    _cardSlot.clear();
    _isSkip = true;
    _popupType = popupType;
    // 2
    if (const ListTexts* texts = TextsOf(popupType)) {
        if (TitleText) {
            TitleText->SetText(StringHelper::GetString(texts->Title));
        }
        if (SelectDescText) {
            SelectDescText->SetText(StringHelper::GetString(texts->Desc));
        }
        if (SelectCountText) {
            SelectCountText->SetText(StringHelper::GetStringFormat(texts->Count, pickCount));
        }
        Show(_goClose, texts->Close);
    }
    _cbClickSkillcard = [this](int index) { OnPick(index); };
    // 5
    _deckList = cards;
    if (deckListScroll) {
        deckListScroll->OnFill = [this](int index, ScrollItem* item) { OnFill(index, item); };
        deckListScroll->InitData(static_cast<int>(_deckList.size()));
    }
}

void EventCardListPopup::OnFill(int index, ScrollItem* item) {
    auto* slot = dynamic_cast<CardSlot*>(item);
    if (!slot || index < 0 || index >= static_cast<int>(_deckList.size())) {
        return;
    }
    const Qorvel::Skill_UserInfo& card = _deckList[static_cast<std::size_t>(index)];
    slot->Setup(
        index, card, [this](int i) { OnclickSkillCard(i); }, _cbClickSkillcard,
        _popupType == EventCardPopupType::EventGainCard, [this](bool on) { SetScrollRect(on); });
    if (slot->skillCardInfo) {
        slot->skillCardInfo->PlayAnimation("skillcard_reset");
    }
    if (std::find(_cardSlot.begin(), _cardSlot.end(), slot) == _cardSlot.end()) {
        _cardSlot.push_back(slot);
    }
}

void EventCardListPopup::OnPick(int index) {
    if (index < 0 || index >= static_cast<int>(_deckList.size()) || WillBeHide) {
        return;
    }
    OnclickSkillCard(index);
    if (_popupType != EventCardPopupType::RemoveCard) {
        RunLog.Warning("EventCardListPopup: this use picks nothing yet");
        return;
    }
    const Qorvel::Skill_UserInfo card = _deckList[static_cast<std::size_t>(index)];
    UIManager* ui = UIManager::Instance();
    auto* confirm = ui ? ui->PushPopup<RemoveCardPopup>() : nullptr;
    if (!confirm) {
        return;
    }
    engine::Ref<EventCardListPopup> self(this);
    confirm->Setup(card, [self, card] {
        if (NetworkManager* network = NetworkManager::Instance()) {
            Qorvel::RewardRemoveCard body;
            body.selectSkillCardInstanceID = card.InstanceId;
            network->Request(Qorvel::Paths::RewardRemoveCard, body);
        }
        if (EventCardListPopup* list = self.Get()) {
            list->_isSkip = false;
        }
    });
}

void EventCardListPopup::OnclickSkillCard(int index) {
    for (CardSlot* slot : _cardSlot) {
        Show(slot->_goCoverObj, slot->_index == index);
    }
}

void EventCardListPopup::SetScrollRect(bool on) {
    if (_scrollRect) {
        _scrollRect->SetEnabled(on);
    }
}

void EventCardListPopup::OnTop() {
    for (CardSlot* slot : _cardSlot) {
        Show(slot->_goCoverObj, false);
    }
}
