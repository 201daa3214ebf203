/*
 * Shows cards in a scroll list and sends the request for the one picked, with the popup type
 * deciding texts, buttons and request. Setup stores the cards and starts the scroll, which calls
 * OnFill for each slot; the slot's callbacks lead to OnclickSkillCard for marking and to OnPick
 * for choosing. A gain is sent at once, while the other types first push a confirm popup whose
 * callback sends. _isSkip connects a sent reward removal with OnPop, which otherwise refreshes the
 * reward list.
 */
#include "game/stations/EventCardListPopup.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "game/cards/CardSlot.h"
#include "game/cards/SkillCardInfo.h"
#include "game/run/RewardListPopup.h"
#include "game/run/RunHandlerSupport.h"
#include "game/stations/ChangeCardPopup.h"
#include "game/stations/EnchantCardPopup.h"
#include "game/stations/RemoveCardPopup.h"
#include "game/stations/StationPicks.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"
#include "net/messages/StationsMessages.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>

namespace {

// String-table keys of one popup type, plus whether the close button is shown.
struct ListTexts {
    const char* Title;
    const char* Desc;
    const char* Count;
    bool Close;
};

constexpr std::string_view NoCardToRemoveEvent = "더 제거할 카드가 없습니다. \n이벤트페이지로 돌아갑니다";
constexpr std::string_view NoCardToReinforce = "더 강화할 카드가 없습니다. \n이전 페이지로 돌아갑니다";
constexpr std::string_view NoCardToChange = "더 변경할 카드가 없습니다. \n이전 페이지로 돌아갑니다";
constexpr std::string_view NoCardToRemoveRest = "더 제거할 카드가 없습니다. \n이전 페이지로 돌아갑니다";

template <class Body> void Send(std::string_view path, const Body& body) {
    // Looks the manager up at the moment of sending, since confirm callbacks run later than the
    // check in OnPick. Without a manager the request is dropped silently.
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(path, body);
    }
}

// Returns the address of a static entry, so the pointer stays valid. The "Close" variants differ
// from their partners only in the flag: removal in an event has no close button, removal as a
// reward or at a rest place has one.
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
    // One node serves both members: deckListScroll fills the rows, and _scrollRect is what
    // SetScrollRect switches on and off.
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
    // Still true unless a removal of type RemoveCard was confirmed while the list was open.
    if (_isSkip) {
        UIManager* ui = UIManager::Instance();
        if (RewardListPopup* list = ui ? ui->FindPopup<RewardListPopup>() : nullptr) {
            list->RefreshReward(Qorvel::RewardTypes::RemoveCard, true);
        }
    }
    if (deckListScroll) {
        // The handler set in Setup captures a raw this; swapping in an empty one keeps a later
        // fill from reaching into a popup that has been popped.
        deckListScroll->OnFill = [](int, ScrollItem*) {};
    }
}

void EventCardListPopup::Setup(EventCardPopupType popupType, const std::vector<Qorvel::Skill_UserInfo>& cards,
                               int pickCount) {
    // Forgets the slots of an earlier set-up; OnFill collects them again as they are filled.
    _cardSlot.clear();
    _isSkip = true;
    _popupType = popupType;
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
        util::Show(_goClose, texts->Close);
        _cbClickSkillcard = [this](int index) { OnPick(index); };
    }
    // The boxes' callbacks run at some later time, when the list may be gone, so they hold a Ref
    // and close it only if Get still returns it.
    engine::Ref<EventCardListPopup> self(this);
    auto closeList = [self] {
        if (EventCardListPopup* list = self.Get()) {
            list->Close();
        }
    };
    if (cards.empty()) {
        switch (popupType) {
        case EventCardPopupType::EventRemoveCard:
        case EventCardPopupType::EventRemoveCard_TypeSelect:
            stationpicks::ShowOkBox(NoCardToRemoveEvent, [closeList] {
                // Only the event removals also call EnsureFinishedEvent, and they do so before the
                // list closes.
                stationpicks::Rearm();
                stationpicks::EnsureFinishedEvent(false);
                closeList();
            });
            break;
        case EventCardPopupType::EventReinforceCard:
        case EventCardPopupType::ReinforceCard:
            stationpicks::ShowOkBox(NoCardToReinforce, [closeList] {
                stationpicks::Rearm();
                closeList();
            });
            break;
        case EventCardPopupType::EventChangeCard:
            stationpicks::ShowOkBox(NoCardToChange, [closeList] {
                stationpicks::Rearm();
                closeList();
            });
            break;
        case EventCardPopupType::RestRemoveCard:
            // The rest place just closes the list, without the Rearm of the other types.
            stationpicks::ShowOkBox(NoCardToRemoveRest, closeList);
            break;
        // Gains and reward removals show no box for an empty list.
        default:
            break;
        }
    }
    // Nothing left to pick: the box says so and closes the list.
    if (pickCount == 0) {
        stationpicks::ShowOkBox("토스트_사용횟수전부소모", [closeList] {
            stationpicks::Rearm();
            closeList();
        });
    }
    // Has to be set before InitData, because OnFill checks its index against _deckList and reads
    // the card from it. It is a copy, so the caller's vector need not outlive this call.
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
    auto select = [this](int i) { OnclickSkillCard(i); };
    auto symbol = [this](bool on) { SetScrollRect(on); };
    // Only a gain, which has no confirm popup, shows the select button on the card.
    const bool selectButton = _popupType == EventCardPopupType::EventGainCard;
    stationpicks::SetupCardSlot(*slot, index, card, select, _cbClickSkillcard, selectButton, symbol);
    if (slot->skillCardInfo) {
        slot->skillCardInfo->PlayAnimation("skillcard_reset");
    }
    // The scroll can hand over the same slot again for another index, so a slot is recorded once;
    // duplicates would only repeat work in OnclickSkillCard and OnTop.
    if (std::find(_cardSlot.begin(), _cardSlot.end(), slot) == _cardSlot.end()) {
        _cardSlot.push_back(slot);
    }
}

void EventCardListPopup::OnPick(int index) {
    // Ignores an index outside the list and any pick made once WillBeHide is set.
    if (index < 0 || index >= static_cast<int>(_deckList.size()) || WillBeHide) {
        return;
    }
    // A copy, not a reference: the confirm callbacks capture it and may run after Setup has
    // replaced _deckList.
    const Qorvel::Skill_UserInfo card = _deckList[static_cast<std::size_t>(index)];
    UIManager* ui = UIManager::Instance();
    NetworkManager* network = NetworkManager::Instance();
    if (!ui || !network) {
        return;
    }
    engine::Ref<EventCardListPopup> self(this);
    switch (_popupType) {
    case EventCardPopupType::EventGainCard: {
        Qorvel::EventGainCard body;
        body.selectIndex = card.InstanceId;
        network->Request(Qorvel::Paths::EventGainCard, body);
        break;
    }
    case EventCardPopupType::EventRemoveCard:
    case EventCardPopupType::EventRemoveCard_TypeSelect: {
        // Both event removals share the popup and the path; the type sent in the body is what
        // tells them apart.
        const Qorvel::StageEventType eventType = _popupType == EventCardPopupType::EventRemoveCard
                                                     ? Qorvel::StageEventType::RemoveCard
                                                     : Qorvel::StageEventType::RemoveCard_SelectType;
        if (auto* confirm = ui->PushPopup<RemoveCardPopup>()) {
            confirm->Setup(card, [card, eventType] {
                Qorvel::EventRemoveCard body;
                body.selectInstanceID = card.InstanceId;
                body.StageEventType = eventType;
                Send(Qorvel::Paths::EventRemoveCard, body);
            });
        }
        break;
    }
    case EventCardPopupType::EventReinforceCard:
        if (auto* confirm = ui->PushPopup<EnchantCardPopup>()) {
            confirm->Setup(card, [card] {
                Qorvel::EventReinforceCard body;
                body.selectInstanceID = card.InstanceId;
                Send(Qorvel::Paths::EventReinforceCard, body);
            });
        }
        break;
    case EventCardPopupType::EventChangeCard:
        if (auto* confirm = ui->PushPopup<ChangeCardPopup>()) {
            confirm->Setup(card, [card] {
                Qorvel::EventChangeCard body;
                body.selectInstanceID = card.InstanceId;
                Send(Qorvel::Paths::EventChangeCard, body);
            });
        }
        break;
    case EventCardPopupType::RemoveCard:
        if (auto* confirm = ui->PushPopup<RemoveCardPopup>()) {
            confirm->Setup(card, [self, card] {
                Qorvel::RewardRemoveCard body;
                body.selectSkillCardInstanceID = card.InstanceId;
                Send(Qorvel::Paths::RewardRemoveCard, body);
                if (EventCardListPopup* list = self.Get()) {
                    // Marks the reward as used, so OnPop leaves the reward list alone. It is set
                    // in the confirm callback, so opening the confirm popup and backing out still
                    // counts as a skip.
                    list->_isSkip = false;
                }
            });
        }
        break;
    case EventCardPopupType::RestRemoveCard:
        if (auto* confirm = ui->PushPopup<RemoveCardPopup>()) {
            confirm->Setup(card, [card] {
                // The stage is read when the player confirms, not when the card is picked, so the
                // request carries the stage current at that moment. Without one an error is logged
                // and nothing is sent.
                Qorvel::InGameInfo* run = stationpicks::HeldRun();
                const Qorvel::UserStage* stage =
                    run && run->ChapterInfo ? run->ChapterInfo->GetCurrentStage() : nullptr;
                if (!stage) {
                    stationpicks::PickLog.Error("rest-place removal without a current stage: not sent");
                    return;
                }
                Qorvel::ShopRemoveCard body;
                body.Stage = *stage;
                body.instanceID = card.InstanceId;
                Send(Qorvel::Paths::ShopRemoveCard, body);
            });
        }
        break;
    case EventCardPopupType::ReinforceCard:
        if (auto* confirm = ui->PushPopup<EnchantCardPopup>()) {
            confirm->Setup(card, [card] {
                Qorvel::ShopEnchantCard body;
                body.instanceId = card.InstanceId;
                Send(Qorvel::Paths::ShopEnchantCard, body);
            });
        }
        break;
    }
}

void EventCardListPopup::OnclickSkillCard(int index) {
    for (CardSlot* slot : _cardSlot) {
        // Compares the slot's own _index, not its place in _cardSlot: after scrolling, the third
        // recorded slot may show card 7. Covers of the other slots go off in the same pass, so one
        // card at most is marked.
        util::Show(slot->_goCoverObj, slot->_index == index);
    }
}

// Reaches the slots as the symbol callback given in OnFill, so a slot can stop the list from
// scrolling and let it scroll again.
void EventCardListPopup::SetScrollRect(bool on) {
    if (_scrollRect) {
        _scrollRect->SetEnabled(on);
    }
}

// Takes down the covers that OnclickSkillCard put up, so no earlier selection stays marked.
void EventCardListPopup::OnTop() {
    for (CardSlot* slot : _cardSlot) {
        util::Show(slot->_goCoverObj, false);
    }
}
