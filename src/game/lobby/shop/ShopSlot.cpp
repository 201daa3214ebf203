/*
 * Fills the goods and package slots and carries out the purchase they share with the package
 * popup. A goods slot calls shop::Buy directly, while a package slot opens ShopPackagePopup, which
 * calls it from its own button. Buy runs in a fixed order: read the price, check the balance, ask
 * the player, send the request. Nothing is deducted or granted here; the ShopBuy reply handler
 * applies the result. Slots are reused for other rows, so each Setup has to overwrite what the
 * previous row left behind.
 */
#include "game/lobby/shop/ShopSlot.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/ShortageBox.h"
#include "data/Table.h"
#include "data/tables/TableCommonItemInfo.h"
#include "game/lobby/shop/ShopGachaSlot.h"
#include "game/lobby/shop/ShopPackagePopup.h"
#include "game/lobby/shop/ShopTimes.h"
#include "net/NetworkManager.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/Paths.h"
#include "state/rules/CurrencyRules.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

const engine::Logger ShopLog{"shop"};
constexpr std::string_view BuyConfirmKey = "아웃게임_상점_구매안내_구입확인";

} // namespace

namespace shop {

std::optional<std::string> SmallIcon(const Qorvel::ItemForm& stack) {
    const TableCommonItemInfo* items = Table::Get<TableCommonItemInfo>();
    // The row is found by item type and id together. A missing table and a missing row both end as
    // null, so callers handle one case.
    const Qorvel::CommonItemData* row = items ? items->Get(static_cast<std::int32_t>(stack.itemType), stack.itemId)
                                              : nullptr;
    if (!row) {
        return std::nullopt;
    }
    // A row with the Resource "Coin" gives "Coin_Small".
    return row->Resource + "_Small";
}

void DrawStack(engine::Image* icon, engine::Text* amount, const std::optional<Qorvel::ItemForm>& stack,
               const std::string& atlas) {
    if (icon) {
        util::Show(icon->Owner(), stack.has_value());
        if (stack) {
            if (std::optional<std::string> sprite = SmallIcon(*stack)) {
                icon->SetSprite(atlas, *sprite);
            }
        }
    }
    if (amount) {
        // Without a stack the text is emptied, since a reused slot would otherwise keep the amount
        // of its previous row.
        amount->SetText(stack ? std::to_string(stack->itemValue) : std::string());
    }
}

void Buy(const Qorvel::ShopData& row, const std::string& question) {
    const std::optional<Qorvel::ItemForm> price = FirstStack(row.Currency, row.Id, nullptr);
    if (!price) {
        ShopLog.Warning("shop row " + row.Id + ": no price to buy with");
        return;
    }
    // Checked before the box is pushed, so a player who cannot pay gets the shortage message and
    // is never asked to confirm.
    if (const util::Affordability paid = util::CheckCurrency(price->itemType, price->itemId, price->itemValue, true);
        !paid) {
        util::ShowShortage(paid.Shortage);
        return;
    }
    auto* box = UIManager::Instance()->PushPopup<MessageBoxConfirm>();
    if (!box) {
        return;
    }
    // The answer comes later, when the row reference may no longer be valid or its slot may show
    // another offer. Only a copy of the Id is captured, so the request names the row the question
    // was about.
    box->ShowAsync(MessageBoxConfirm::MessageBoxType::OkCancel, question)
        .Then([id = row.Id](UIBasePopup::MessageBoxResult answer) {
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

void RestartCountdown(engine::Component& slot, engine::SceneObject* goTime, engine::Text* textTime,
                      const std::string& endTime) {
    // Stopped before anything else: a reused slot may still be running the countdown of its
    // previous row, which would go on writing to the same text.
    slot.StopRoutine("Co_EndTime");
    const std::optional<std::int64_t> end = CountdownEnd(endTime);
    // With no end ahead the time object is hidden and no routine starts, so the stop above is all
    // that happens to the countdown.
    util::Show(goTime, end.has_value());
    if (end) {
        slot.StartRoutine("Co_EndTime", Co_EndTime(engine::Ref<engine::Text>(textTime), *end));
    }
}

} // namespace shop

// ---- goods ----------------------------------------------------------------------------------------------

void ShopSlot::DescribeBindings(engine::ViewBindings<ShopSlot>& b) {
    b.Bind(&ShopSlot::_rewardIconImage, "Reward/Icon");
    b.Bind(&ShopSlot::_rewardText, "Reward/Amount");
    b.Bind(&ShopSlot::_rewardImage, "Picture");
    b.Bind(&ShopSlot::_goButtonAD, "ButtonAD");
    b.Bind(&ShopSlot::_goButtonCurrency, "ButtonBuy");
    b.Bind(&ShopSlot::_priceIconImage, "ButtonBuy/Icon");
    b.Bind(&ShopSlot::_priceText, "ButtonBuy/Price");
    b.Bind(&ShopSlot::_goTime, "Time");
    b.Bind(&ShopSlot::_textTime, "Time/Text");
}

void ShopSlot::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    _rewardIconImage = map.Remap(_rewardIconImage);
    _rewardText = map.Remap(_rewardText);
    _rewardImage = map.Remap(_rewardImage);
    _priceIconImage = map.Remap(_priceIconImage);
    _priceText = map.Remap(_priceText);
    _goButtonAD = map.Remap(_goButtonAD);
    _goButtonCurrency = map.Remap(_goButtonCurrency);
    _goTime = map.Remap(_goTime);
    _textTime = map.Remap(_textTime);
}

void ShopSlot::Awake() {
    Handlers().Register("OnClickBuy", this, &ShopSlot::OnClickBuy);
}

void ShopSlot::Setup(const Qorvel::ShopData& shopData) {
    // Copied first, because the lines below and a later OnClickBuy read the slot's own row.
    _shopData = shopData;
    shop::RestartCountdown(*this, _goTime, _textTime, _shopData.EndTime);
    // Both buttons are set each time, so a goods row always offers the currency button and not the
    // advert one.
    util::Show(_goButtonAD, false);
    util::Show(_goButtonCurrency, true);
    // Only the first stack of the reward cell is drawn, even if the cell holds more.
    shop::DrawStack(_rewardIconImage, _rewardText, shop::FirstStack(_shopData.Reward, _shopData.Id, nullptr),
                    _iconAtlas);
    if (_rewardImage) {
        _rewardImage->SetSprite(_shopItemAtlas, _shopData.Resource);
    }
    shop::DrawStack(_priceIconImage, _priceText, shop::FirstStack(_shopData.Currency, _shopData.Id, nullptr),
                    _iconAtlas);
}

void ShopSlot::OnClickBuy() {
    // Goods with no readable content stop here, before any price check or question. Buy itself
    // looks only at the price.
    if (!shop::FirstStack(_shopData.Reward, _shopData.Id, nullptr)) {
        ShopLog.Warning("shop row " + _shopData.Id + ": no content to buy");
        return;
    }
    // The name is resolved to display text first and then inserted into the confirmation sentence.
    shop::Buy(_shopData, StringHelper::GetStringFormat(BuyConfirmKey, StringHelper::GetString(_shopData.Name)));
}

// ---- packages -------------------------------------------------------------------------------------------

void ShopPackageSlot::DescribeBindings(engine::ViewBindings<ShopPackageSlot>& b) {
    b.Bind(&ShopPackageSlot::_rewardImage, "Picture");
    b.Bind(&ShopPackageSlot::_priceIconImage, "ButtonBuy/Icon");
    b.Bind(&ShopPackageSlot::_priceText, "ButtonBuy/Price");
    b.Bind(&ShopPackageSlot::_goTime, "Time");
    b.Bind(&ShopPackageSlot::_textTime, "Time/Text");
}

void ShopPackageSlot::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    _rewardImage = map.Remap(_rewardImage);
    _priceIconImage = map.Remap(_priceIconImage);
    _priceText = map.Remap(_priceText);
    _goTime = map.Remap(_goTime);
    _textTime = map.Remap(_textTime);
}

void ShopPackageSlot::Awake() {
    Handlers().Register("OnClickBuy", this, &ShopPackageSlot::OnClickBuy);
}

void ShopPackageSlot::Setup(const Qorvel::ShopData& shopData) {
    // The copy is what OnClickBuy passes on, so the popup shows the row this slot was last filled
    // with.
    _shopData = shopData;
    shop::RestartCountdown(*this, _goTime, _textTime, _shopData.EndTime);
    shop::DrawStack(_priceIconImage, _priceText, shop::FirstStack(_shopData.Currency, _shopData.Id, nullptr),
                    _iconAtlas);
}

void ShopPackageSlot::OnClickBuy() {
    // No balance is checked at this point; that waits for the popup's own buy button. The popup
    // copies the row in its Setup, so this slot can be reused while the popup is open.
    if (auto* popup = UIManager::Instance()->PushPopup<ShopPackagePopup>()) {
        popup->Setup(_shopData);
    }
}
