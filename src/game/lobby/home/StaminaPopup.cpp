/*
 * Offers stamina in two ways, for cash and for watching an advert, each driven by its own row of
 * the stamina table. Setup copies the rows into the popup and sets a flag per offer; the click
 * handlers rely on those copies and flags, so Setup has to run before a click can do anything.
 * Both paths pass through StaminaCheck before going on. A purchase ends in a request sent after a
 * confirmation, while the advert path comes back through OnAdReward, which redraws the remaining
 * count from the reply.
 */
#include "game/lobby/home/StaminaPopup.h"

#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxCurrency.h"
#include "app/views/MessageBoxToast.h"
#include "data/Table.h"
#include "data/tables/TableAd.h"
#include "data/tables/TableGlobalData.h"
#include "data/tables/TableStamina.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/lobby/home/LobbyCommon.h"
#include "game/lobby/home/LobbyLinks.h"
#include "game/lobby/shop/ShopRoot.h"
#include "net/NetworkManager.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CurrencyRules.h"
#include "ui/StringFormat.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <optional>
#include <string>

namespace {

const engine::Logger StaminaLog{"lobby"};
constexpr const char* AmountFormat = "아웃게임_스테미너_재화구매획득";

// A cell may hold several stacks, but only the first counts here; an empty result lets callers
// tell a cell without stacks from a real amount.
std::optional<Qorvel::ItemForm> FirstStack(const std::string& cell) {
    std::vector<Qorvel::ItemForm> stacks = Qorvel::DslUtil::ParseItemForm(cell);
    if (stacks.empty()) {
        return std::nullopt;
    }
    return stacks.front();
}

std::string RemainText(int remaining) {
    return StringFormat::Format(StaminaPopup::RemainFormat, {remaining}).Text;
}

// Without the table the result is -1, which no stamina of zero or more is below, so StaminaCheck
// then refuses.
int GlobalValue(Qorvel::Global_Data id) {
    const auto* table = Table::Get<TableGlobalData>();
    return table ? table->GetGlobalDataValue(static_cast<int>(id)) : -1;
}

} // namespace

void StaminaPopup::DescribeBindings(engine::ViewBindings<StaminaPopup>& b) {
    b.Bind(&StaminaPopup::_saleStaminaText, "Frame/Sale/Amount");
    b.Bind(&StaminaPopup::_saleStaminaBtn, "Frame/Sale/BuyButton");
    b.Bind(&StaminaPopup::_salePrice, "Frame/Sale/BuyButton/Price");
    b.Bind(&StaminaPopup::_adStaminaText, "Frame/Ad/Amount");
    b.Bind(&StaminaPopup::_adStaminaBtn, "Frame/Ad/AdButton");
    b.Bind(&StaminaPopup::_timesObj, "Frame/Ad/Times");
    b.Bind(&StaminaPopup::_remainCountText, "Frame/Ad/Times/Count");
}

void StaminaPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickBuy", this, &StaminaPopup::OnClickBuy);
    Handlers().Register("OnClickAd", this, &StaminaPopup::OnClickAd);
    Handlers().Register("OnClickClose", this, &StaminaPopup::OnClickClose);
}

void StaminaPopup::Setup() {
    SetupSale();
    SetupAd();
}

void StaminaPopup::SetupSale() {
    // Cleared before anything is looked up, so a repeated Setup that finds no row cannot leave the
    // previous offer buyable.
    _hasSale = false;
    _shopData = {};
    buyPrice = {};
    const auto* offers = Table::Get<TableStamina>();
    const Qorvel::ShopData* sale = offers ? offers->Get(SaleRowId) : nullptr;
    if (!sale) {
        StaminaLog.Warning(fmt::format("check shop -> stamina Table - check Id:{}", SaleRowId));
    } else {
        // Kept as a copy because OnClickBuy reads the reward and the row id long after this call
        // has ended.
        _shopData = *sale;
        const std::optional<Qorvel::ItemForm> amount = FirstStack(_shopData.Reward);
        if (amount && amount->itemType == Define::ITEM_TYPE::ITEM_TYPE_STAMINA) {
            if (_saleStaminaText) {
                _saleStaminaText->SetText(StringHelper::GetStringFormat(AmountFormat, amount->itemValue));
            }
        } else {
            StaminaLog.Warning("보상 타입 확인");
        }
        const std::optional<Qorvel::ItemForm> price = FirstStack(_shopData.Currency);
        // The price decides whether the offer can be bought: a row without one leaves _hasSale
        // false and falls through to the grey button at the end, while a wrong reward type is only
        // logged.
        if (!price) {
            StaminaLog.Warning(fmt::format("check shop -> stamina Table - no price:{}", SaleRowId));
        } else {
            buyPrice = *price;
            _hasSale = true;
            if (buyPrice.itemType != Define::ITEM_TYPE::ITEM_TYPE_CASH) {
                StaminaLog.Warning("구매 재화 타입 확인");
                return;
            }
            const bool affordable = util::CheckTotalCash(buyPrice.itemValue, false).Affordable;
            if (_saleStaminaBtn) {
                // A null material gives the button its normal look. Grey only changes the look
                // here; the click still arrives and OnClickBuy checks the cash again, which is how
                // a player who is short gets the currency message.
                _saleStaminaBtn->SetMaterial(affordable ? nullptr : _grayScale);
            }
            if (_salePrice) {
                _salePrice->SetColor(affordable ? PriceColor : ShortPriceColor);
                _salePrice->SetText(std::to_string(buyPrice.itemValue));
            }
            return;
        }
    }
    // Nothing to sell: the offer reads as unavailable.
    if (_saleStaminaBtn) {
        _saleStaminaBtn->SetMaterial(_grayScale);
    }
}

void StaminaPopup::SetupAd() {
    _hasAd = false;
    _shopAdData = {};
    _adData = {};
    const auto* offers = Table::Get<TableStamina>();
    const Qorvel::ShopData* offer = offers ? offers->Get(AdRowId) : nullptr;
    // Both pointers stay null on any failed lookup, so the single test further down covers a
    // missing row, a missing watch record and a missing advert alike. They are used only within
    // this call; what later clicks need is copied into members.
    const Qorvel::UserAdInfo* record = nullptr;
    const Qorvel::AdData* ad = nullptr;
    if (!offer) {
        StaminaLog.Warning(fmt::format("check shop -> stamina Table - check Id:{}", AdRowId));
    } else {
        _shopAdData = *offer;
        if (_shopAdData.AdId.empty()) {
            StaminaLog.Warning(fmt::format("check shop -> stamina Table - check Id: {} - {}", AdRowId, _shopAdData.AdId));
        }
        const ClientGlobalData* data = ClientGlobalData::Instance();
        if (data && data->AdList) {
            for (const Qorvel::UserAdInfo& watched : *data->AdList) {
                if (watched.AdId == _shopAdData.AdId) {
                    record = &watched;
                    break;
                }
            }
        }
        if (!record) {
            StaminaLog.Warning("check ad -> ad Id - check Id: " + _shopAdData.AdId);
        } else {
            const auto* ads = Table::Get<TableAd>();
            ad = ads ? ads->Get(record->AdId) : nullptr;
            if (!ad) {
                StaminaLog.Warning("check ad -> ad Table - check Id: " + record->AdId);
            }
        }
    }
    // Hides the counter as well as greying the button, since without both the record and the
    // advert row there is no remaining number to show. _hasAd stays false, so OnClickAd stops
    // early.
    if (!record || !ad) {
        if (_adStaminaBtn) {
            _adStaminaBtn->SetMaterial(_grayScale);
        }
        if (_timesObj) {
            _timesObj->SetActive(false);
        }
        return;
    }
    _adData = *ad;
    _hasAd = true;
    const std::optional<Qorvel::ItemForm> amount = FirstStack(_adData.RewardInfo);
    if (_adStaminaText) {
        _adStaminaText->SetText(StringHelper::GetStringFormat(AmountFormat, amount ? amount->itemValue : 0));
    }
    // A pick count of -1 means no limit: the button stays lit and the counter is hidden.
    // Otherwise, with a limit of 3 and 1 already watched, the button is lit and the text gets 3 -
    // 1 = 2; at 3 watched it is grey and shows 0.
    const bool unlimited = _adData.AdvertisePickCount == -1;
    if (_adStaminaBtn) {
        _adStaminaBtn->SetMaterial(unlimited || record->Count < _adData.AdvertisePickCount ? nullptr : _grayScale);
    }
    if (_timesObj) {
        _timesObj->SetActive(!unlimited);
    }
    if (!unlimited && _remainCountText) {
        _remainCountText->SetText(RemainText(_adData.AdvertisePickCount - record->Count));
    }
}

// Tells whether the player may gain stamina now; the automatic-fill value is the bar, not the
// maximum. With a fill value of 30 and a maximum of 100, 29 passes, while 30 is refused with a
// toast. Being refused is the caller's signal to stop without a message of its own.
bool StaminaPopup::StaminaCheck() const {
    const std::int64_t current = util::GetCurrentStamina();
    const int full = GlobalValue(Qorvel::Global_Data::AUTO_FULL_STAMINA_VALUE);
    const int max = GlobalValue(Qorvel::Global_Data::MAX_STAMINA_VALUE);
    if (current < full) {
        return true;
    }
    if (current < max) {
        UIManager* ui = UIManager::Instance();
        if (MessageBoxToast* toast = ui ? ui->PushOverlay<MessageBoxToast>() : nullptr) {
            toast->Setup("토스트_스태미너_제한_알림");
        }
    }
    return false;
}

void StaminaPopup::OnClickBuy() {
    if (!_hasSale) {
        StaminaLog.Warning(fmt::format("stamina offer {} has no data to buy with", SaleRowId));
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    // Cash is tested before stamina, so a player who is short of both sees the currency message
    // and not the toast. Its confirm callback leads to OpenCurrencyShop.
    if (!util::CheckTotalCash(buyPrice.itemValue, false)) {
        if (MessageBoxCurrency* box = ui->PushPopup<MessageBoxCurrency>()) {
            box->Setup(MessageBoxCurrency::MessageBoxType::OkCancel, MessageBoxCurrency::MessageBoxPurpose::NotEnough,
                       buyPrice, StringHelper::GetString("아웃게임_구매필요캐시부족"), {}, {}, &OpenCurrencyShop);
        }
        return;
    }
    if (!StaminaCheck()) {
        return;
    }
    const std::optional<Qorvel::ItemForm> amount = FirstStack(_shopData.Reward);
    MessageBoxConfirm* box = ui->PushPopup<MessageBoxConfirm>();
    if (!box) {
        return;
    }
    box->ShowAsync(MessageBoxConfirm::MessageBoxType::OkCancel,
                   StringHelper::GetStringFormat("아웃게임_스테미너_구매안내", amount ? amount->itemValue : 0))
        .Then([id = _shopData.Id](UIBasePopup::MessageBoxResult answer) {
            if (answer != UIBasePopup::MessageBoxResult::Ok) {
                return;
            }
            if (NetworkManager* network = NetworkManager::Instance()) {
                Qorvel::ShopBuy body;
                body.ShopId = id;
                network->Request(Qorvel::Paths::ShopBuy, body);
            }
        });
}

// Runs as a message box callback and uses no popup state. Without a profile the level counts as 0.
// With an unlock level of 5, level 4 gets the notice and keeps the open popups, while level 5 goes
// on to the shop.
void StaminaPopup::OpenCurrencyShop() {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    const int level = data && data->UserInfo ? data->UserInfo->GetUserLevel() : 0;
    const int unlock = lobby::UnlockLevel(Define::ContentsUnlockType::Shop);
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    if (level < unlock) {
        lobby::ShowOkText(StringHelper::GetStringFormat("OK팝업_컨텐츠_오픈레벨", unlock));
        return;
    }
    // A shop page that already exists is reused instead of pushing a second one. Popups are
    // cleared last, once the page has been set to its currency category.
    ShopRoot* shop = ui->Find<ShopRoot>();
    if (!shop) {
        shop = ui->Push<ShopRoot>();
    }
    if (shop) {
        shop->Setup(Qorvel::ShopCategory::Currency);
    }
    ui->ClearPopup();
}

void StaminaPopup::OnClickAd() {
    if (!_hasAd) {
        StaminaLog.Warning(fmt::format("stamina offer {} has no advert to show", AdRowId));
        return;
    }
    if (!StaminaCheck()) {
        return;
    }
    // The advert service is a replaceable link that may be unset, so it is tested before the call.
    if (!LobbyLinks::ShowAd) {
        StaminaLog.Warning("no advert service to show the stamina advert");
        return;
    }
    // An advert can outlast the popup, so the callback holds a Ref and not a bare this; if the
    // popup is gone when the reply arrives, the reply is dropped here.
    engine::Ref<StaminaPopup> self(this);
    LobbyLinks::ShowAd(
        _adData,
        [self](const Qorvel::LocalResponse::AdReward& reply) {
            if (StaminaPopup* popup = self.Get()) {
                popup->OnAdReward(reply);
            }
        },
        false);
}

void StaminaPopup::OnAdReward(const Qorvel::LocalResponse::AdReward& reply) {
    // The reward callback hears refusals too; only a granted reward has anything to show.
    if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (CommonRewardPopup* popup = ui ? ui->PushPopup<CommonRewardPopup>() : nullptr) {
        popup->Setup(reply.Reward);
    }
    // An unlimited advert has no counter to update and no limit to reach, so only the reward is
    // shown.
    if (_adData.AdvertisePickCount == -1) {
        return;
    }
    if (_remainCountText) {
        _remainCountText->SetText(RemainText(_adData.AdvertisePickCount - reply.ChangeAdInfo.Count));
    }
    // The limit comes from the row named in the reply. With a limit of 3, a reply count of 2
    // leaves the button as it is and a count of 3 turns it grey, matching what SetupAd would draw.
    const auto* ads = Table::Get<TableAd>();
    const Qorvel::AdData* changed = ads ? ads->Get(reply.ChangeAdInfo.AdId) : nullptr;
    if (changed && reply.ChangeAdInfo.Count >= changed->AdvertisePickCount && _adStaminaBtn) {
        _adStaminaBtn->SetMaterial(_grayScale);
    }
}
