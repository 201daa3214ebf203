/*
 * Shows the rest place's card offer and turns clicks into server requests. Setup is the one way in
 * for new offers: the list, refresh and buy replies all pass through it, and it refills the same
 * pooled card views. Slot i, its view and entry i of the stored offer belong together, and a
 * purchase finds its card by that index. Clicks change neither badges nor deck; the reply handlers
 * write those into the run, then redraw the shop, the top bar and the rest popup.
 */
#include "game/stations/CardShopPopup.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/ShortageBox.h"
#include "game/cards/DeckListPopup.h"
#include "game/cards/Hud_Battle.h"
#include "game/cards/SkillCardInfo.h"
#include "game/stations/RestPopup.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CardRules.h"
#include "state/rules/CurrencyRules.h"
#include "ui/PemruTween.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"

#include <fmt/format.h>

#include <string>

namespace {

const engine::Logger ShopLog{"stations"};

Qorvel::InGameInfo* Run() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    return state ? state->InGameInfo.get() : nullptr;
}

Hud_Battle* Bar() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->FindHud<Hud_Battle>() : nullptr;
}

// No run and no entry for the option both read as 0. For the refresh limit that means no refresh
// at all, since 0 used is already >= 0 allowed.
int Option(Qorvel::ChapterOptionInfoType type) {
    const Qorvel::InGameInfo* run = Run();
    if (!run) {
        return 0;
    }
    auto found = run->ChapterOptionInfo.find(type);
    return found == run->ChapterOptionInfo.end() ? 0 : found->second;
}

Pemru::Tween::PemruTween* Fade(engine::SceneObject* holder) {
    return holder ? holder->GetComponent<Pemru::Tween::PemruTween>() : nullptr;
}

RestPopup* OpenRestPlace() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Find<RestPopup>() : nullptr;
}

CardShopPopup* OpenShop() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->FindPopup<CardShopPopup>() : nullptr;
}

} // namespace

void CardShopPopup::DescribeBindings(engine::ViewBindings<CardShopPopup>& b) {
    // The order of these paths sets the index used everywhere else: Slot_1 shows offer entry 1 and
    // buys it.
    b.Bind(&CardShopPopup::_slotHolders, {"CardTab/Slots/Slot_0", "CardTab/Slots/Slot_1", "CardTab/Slots/Slot_2"});
    b.Bind(&CardShopPopup::_cardTab, "CardTab");
    b.Bind(&CardShopPopup::_itemTab, "ItemTab");
    b.Bind(&CardShopPopup::_cardToggle, "Tabs/CardToggle");
    b.Bind(&CardShopPopup::_refresh, "BtnRefresh");
}

void CardShopPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickCancel", this, &CardShopPopup::OnClickCancel);
    Handlers().Register("OnClickRefresh", this, &CardShopPopup::OnClickRefresh);
}

void CardShopPopup::OnPush() {
    UIBasePopup::OnPush();
    // The limit is read when the popup is pushed, while the price is read again in Setup with
    // every offer.
    _refreshLimitCount = Option(Qorvel::ChapterOptionInfoType::RestAreaShopRefreshCount);
}

void CardShopPopup::OnPop() {
    UIBasePopup::OnPop();
    // Reset on leaving the stack, so the count covers one opening and survives the Setup calls
    // that refresh replies make in between.
    _refreshCount = 0;
}

// Makes the card views once; later offers reuse them, because the sizes then match. A slot without
// a view stays null and is not tried again, so users of _ShopCardInfo must check for null.
void CardShopPopup::MakeSlots() {
    if (_ShopCardInfo.size() == _slotHolders.size()) {
        return;
    }
    _ShopCardInfo.assign(_slotHolders.size(), nullptr);
    SceneObjectPoolContainer* pools = GlobalPoolManager::Get();
    for (std::size_t i = 0; i < _slotHolders.size(); ++i) {
        engine::SceneObject* holder = _slotHolders[i];
        engine::Ref<engine::SceneObject> made = holder && pools ? pools->Acquire(CardGroup, holder) : nullptr;
        engine::SceneObject* node = made.Get();
        if (!node) {
            ShopLog.Warning(fmt::format("card shop: no card view for slot {}", i));
            continue;
        }
        if (auto* transform = node->GetComponent<engine::Transform>()) {
            // The view is a child of its holder, so a zero local position puts it exactly on the
            // slot, wherever the pool left it before.
            transform->SetLocalPosition({0, 0, 0});
        }
        _ShopCardInfo[i] = node->GetComponent<SkillCardInfo>();
    }
}

// Views must exist before SetInfo fills them, hence the order. It may run many times in one
// opening, so nothing here may pile up.
std::vector<Qorvel::CardProbData> CardShopPopup::Setup(const std::vector<Qorvel::CardProbData>& cards) {
    MakeSlots();
    SetInfo(cards);
    _refreshGold = Option(Qorvel::ChapterOptionInfoType::RestAreaShopRefreshBadge);
    if (_cardToggle) {
        // 0 stands for no listener yet. Removing the old one first keeps a single TabChange per
        // toggle change, however often an offer arrives.
        if (_toggleListener != 0) {
            _cardToggle->OnValueChanged.RemoveListener(_toggleListener);
        }
        _toggleListener = _cardToggle->OnValueChanged.AddListener([this](bool) { TabChange(); });
    }
    // The listener runs only on later changes, so the current toggle state is applied by hand.
    TabChange();
    return _CardShopProbList;
}

// A slot shows sold out in three cases: the offer is shorter than the row, the card id is empty,
// or the id has no skill row. With three slots and two cards, slot 2 has no entry, so it is sold
// out and the refresh button is disabled too. Entries beyond the last slot are stored but not
// drawn.
void CardShopPopup::SetInfo(const std::vector<Qorvel::CardProbData>& cards) {
    const Qorvel::InGameInfo* run = Run();
    bool soldOut = false;
    for (std::size_t i = 0; i < _ShopCardInfo.size(); ++i) {
        SkillCardInfo* view = _ShopCardInfo[i];
        engine::SceneObject* holder = i < _slotHolders.size() ? _slotHolders[i] : nullptr;
        Pemru::Tween::PemruTween* fade = Fade(holder);
        const Qorvel::CardProbData* entry = i < cards.size() ? &cards[i] : nullptr;
        const Qorvel::SkillData* row = entry && !entry->CardId.empty() ? util::GetSkill(entry->CardId) : nullptr;
        if (entry && !entry->CardId.empty() && !row) {
            ShopLog.Error("스킬카드 ID: " + entry->CardId + " 확인 바람");
        }
        // A card id without a card row cannot be drawn or bought: that slot shows sold out too.
        if (!row) {
            if (view) {
                view->Owner()->SetActive(true);
                view->SoldOut(true);
            }
            if (fade) {
                fade->SetEnabled(true);
                fade->Invoke(true, 0.0f, {});
            }
            soldOut = true;
            continue;
        }
        if (view) {
            // Grade 1 is the fallback, both without a run and when the lookup finds no grade.
            const int grade = run ? util::GetSkillGrade(row->Id, run->Character, -1).value_or(1) : 1;
            view->SetInfo_UI(static_cast<int>(i), row->Id, row->Cost, grade);
            // The views come from a pool group that the card removal popup uses as well, so both
            // callbacks are set afresh and no earlier one lives on.
            view->_cbSelect = nullptr;
            view->_cbBuy = [this](int index) { OnButtonBuy(index); };
            view->SetBuyButton(std::to_string(entry->Price));
            view->Owner()->SetActive(true);
            view->SoldOut(false);
        }
        if (fade && fade->isPlaying()) {
            fade->InvokeStop();
            fade->Invoke(true, 0.0f, {});
            fade->InvokeStop();
        }
    }
    if (_refresh) {
        // One sold-out slot is enough to block the refresh. A full offer enables the button even
        // when the limit is used up; OnClickRefresh then checks the count itself.
        _refresh->SetInteractable(!soldOut);
    }
    // OnButtonBuy looks up price and id here, so the stored list has to be the one just drawn.
    _CardShopProbList = cards;
}

void CardShopPopup::TabChange() {
    // Without a toggle the card tab counts as chosen; the refresh request makes the same choice
    // for its type.
    const bool cardTab = !_cardToggle || _cardToggle->IsOn();
    if (_cardTab) {
        _cardTab->SetActive(cardTab);
    }
    if (_itemTab) {
        _itemTab->SetActive(!cardTab);
    }
}

void CardShopPopup::OnClickCancel() {
    Close();
}

void CardShopPopup::OnClickRefresh() {
    // With a limit of 3, counts 0, 1 and 2 pass; at 3 the click only disables the button. The
    // question shows refreshes already used, so the first one reads (0/3).
    if (_refreshCount >= _refreshLimitCount) {
        if (_refresh) {
            _refresh->SetInteractable(false);
        }
        return;
    }
    UIManager* ui = UIManager::Instance();
    MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr;
    if (!box) {
        return;
    }
    const std::string text = fmt::format("{}골드를 사용하여 새로고침 합니다 ({}/{})", _refreshGold, _refreshCount,
                                         _refreshLimitCount);
    // The shop can be gone by the time the box is answered, so the callback holds a Ref and checks
    // it before touching the popup.
    engine::Ref<CardShopPopup> self(this);
    box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, text, [self] {
        CardShopPopup* shop = self.Get();
        if (!shop) {
            return;
        }
        // Checked on confirmation, against the badges held at that moment; a shortage leaves the
        // count alone and sends nothing.
        if (const util::Affordability badges = util::CheckIngameBadge(shop->_refreshGold, true); !badges) {
            util::ShowShortage(badges.Shortage);
            return;
        }
        // Counted when the player confirms; the reply handler does not touch the count.
        shop->_refreshCount += 1;
        Qorvel::CardShopRefresh body;
        body.Type = !shop->_cardToggle || shop->_cardToggle->IsOn() ? Qorvel::RefreshType::Card : Qorvel::RefreshType::Item;
        if (NetworkManager* network = NetworkManager::Instance()) {
            network->Request(Qorvel::Paths::CardShopRefresh, body);
        }
    });
}

void CardShopPopup::OnButtonBuy(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _CardShopProbList.size()) {
        return;
    }
    // A copy, because a reply can replace _CardShopProbList. The callback below keeps its own id
    // for the same reason: the card bought is the one named in the question, even if the slots
    // change meanwhile.
    const Qorvel::CardProbData entry = _CardShopProbList[static_cast<std::size_t>(index)];
    if (const util::Affordability badges = util::CheckIngameBadge(entry.Price, true); !badges) {
        util::ShowShortage(badges.Shortage);
        return;
    }
    UIManager* ui = UIManager::Instance();
    MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr;
    if (!box) {
        return;
    }
    // The card id completes the text key: id "A1" looks up "스킬이름_A1".
    const std::string text = StringHelper::GetString("스킬이름_" + entry.CardId) + "\n정말 구매하시겠습니까?";
    engine::Ref<CardShopPopup> self(this);
    box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, text, [self, id = entry.CardId] {
        CardShopPopup* shop = self.Get();
        if (!shop) {
            return;
        }
        if (shop->_refresh) {
            // Blocks a refresh of the offer while the purchase is under way; SetInfo decides the
            // button's state again from the offer in the reply.
            shop->_refresh->SetInteractable(false);
        }
        Qorvel::CardShopBuy body;
        body.selectSkillId = id;
        body.selectReplaceSkillCardIndex = 0;
        if (NetworkManager* network = NetworkManager::Instance()) {
            network->Request(Qorvel::Paths::CardShopBuy, body);
        }
    });
}

namespace ReceivePacketHandler {

void CardShopList(Qorvel::LocalResponse::CardShopList& reply, Qorvel::ProtocolEnum::ResultCode code) {
    RestPopup* rest = OpenRestPlace();
    if (rest) {
        // Ends the rest popup's wait before the result is looked at, so a failed request does not
        // leave it waiting.
        rest->EndShopListWait();
    }
    if (code != Qorvel::ProtocolEnum::ResultCode::Success) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    // A shop already open is set up again rather than stacked.
    CardShopPopup* shop = OpenShop();
    if (!shop) {
        shop = ui->PushPopup<CardShopPopup>();
    }
    if (!shop) {
        return;
    }
    std::vector<Qorvel::CardProbData> offer = shop->Setup(reply.CardList);
    // The rest popup gets the same offer the shop drew, so its cache and the slots agree.
    if (rest) {
        rest->SetCards(std::move(offer));
    }
}

void CardShopRefresh(Qorvel::LocalResponse::CardShopRefresh& reply, Qorvel::ProtocolEnum::ResultCode code) {
    if (code != Qorvel::ProtocolEnum::ResultCode::Success) {
        return;
    }
    Qorvel::InGameInfo* run = Run();
    if (!run) {
        return;
    }
    // The run is updated first, with or without an open shop; the top bar below then shows the
    // stored value.
    run->IngameBadge = reply.IngameBadge;
    if (CardShopPopup* shop = OpenShop()) {
        std::vector<Qorvel::CardProbData> offer = shop->Setup(reply.CardList);
        if (RestPopup* rest = OpenRestPlace()) {
            rest->SetCards(std::move(offer));
        }
    }
    if (Hud_Battle* bar = Bar()) {
        bar->SetBadge(run->IngameBadge, true);
    }
}

void CardShopBuy(Qorvel::LocalResponse::CardShopBuy& reply, Qorvel::ProtocolEnum::ResultCode code) {
    if (code != Qorvel::ProtocolEnum::ResultCode::Success) {
        return;
    }
    Qorvel::InGameInfo* run = Run();
    if (!run) {
        return;
    }
    // The run takes the whole reply before any view is touched, because the shop, the bar and the
    // rest popup below are redrawn from it. A successful purchase also marks the resting place as
    // used.
    run->UserDeckList = reply.SkillUserList;
    run->ShopCardList = reply.CardShopProbList;
    run->SetIngameBadge(reply.IngameBadge);
    run->UseRestingPlace = true;
    UIManager* ui = UIManager::Instance();
    if (DeckListPopup* deck = ui ? ui->FindPopup<DeckListPopup>() : nullptr) {
        deck->Close();
    }
    // Empty optional means no shop was open, and the rest popup then keeps its cards. An offer
    // with no cards is a different case and is passed on.
    std::optional<std::vector<Qorvel::CardProbData>> offer;
    if (CardShopPopup* shop = OpenShop()) {
        offer = shop->Setup(run->ShopCardList);
    }
    if (Hud_Battle* bar = Bar()) {
        bar->SetBadge(run->IngameBadge, true);
        bar->SetDeckCount(static_cast<int>(run->UserDeckList.size()));
    }
    if (RestPopup* rest = OpenRestPlace()) {
        rest->RefreshUI();
        if (offer) {
            rest->SetCards(std::move(*offer));
        }
    }
}

} // namespace ReceivePacketHandler
