/*
 * Sells the premium pass: Setup draws the price on the button, and a click reads the price and the
 * balance again before it asks for confirmation and sends the request. Nothing about the cost is
 * kept in the popup between the two. Without a shop row, both Setup and the click do nothing.
 */
#include "game/lobby/missions/BattlePassBuyPopup.h"

#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/ShortageBox.h"
#include "data/ItemForm.h"
#include "data/Table.h"
#include "data/tables/TableShopBattlePass.h"
#include "net/NetworkManager.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/Paths.h"
#include "state/rules/CurrencyRules.h"
#include "ui/ButtonController.h"

#include <optional>

namespace {

// No table or no row gives nullopt, which makes the callers stop; a row whose Currency cell holds
// no stack gives a default ItemForm, with which they go on. Of several stacks the first one
// counts.
std::optional<Qorvel::ItemForm> Price() {
    const TableShopBattlePass* shop = Table::Get<TableShopBattlePass>();
    const Qorvel::ShopBattlePassData* row = shop ? shop->GetShopBattlePassData() : nullptr;
    if (!row) {
        return std::nullopt;
    }
    std::vector<Qorvel::ItemForm> stacks = Qorvel::DslUtil::ParseItemForm(row->Currency);
    return stacks.empty() ? Qorvel::ItemForm{} : stacks.front();
}

} // namespace

void BattlePassBuyPopup::DescribeBindings(engine::ViewBindings<BattlePassBuyPopup>& b) {
    b.Bind(&BattlePassBuyPopup::_buttonController, "Frame/BuyButton");
}

void BattlePassBuyPopup::Awake() {
    Handlers().Register("OnClickClose", this, &BattlePassBuyPopup::OnClickClose);
    if (_buttonController) {
        _buttonController->_btnAction = [this] { OnClickBuy(); };
    }
}

void BattlePassBuyPopup::Setup() {
    const std::optional<Qorvel::ItemForm> price = Price();
    if (!price || !_buttonController) {
        return;
    }
    const bool affordable = util::CheckCurrency(price->itemType, price->itemId, price->itemValue, false).Affordable;
    _buttonController->Setup(affordable ? ButtonState::Normal : ButtonState::NotEnough, *price, "", false);
    // Assigned again after the controller's Setup, so the button leads to OnClickBuy whatever that
    // call left there.
    _buttonController->_btnAction = [this] { OnClickBuy(); };
}

void BattlePassBuyPopup::OnClickBuy() {
    const std::optional<Qorvel::ItemForm> price = Price();
    if (!price) {
        return;
    }
    if (const util::Affordability paid = util::CheckCurrency(price->itemType, price->itemId, price->itemValue, true);
        !paid) {
        util::ShowShortage(paid.Shortage);
        return;
    }
    if (auto* box = UIManager::Instance()->PushPopup<MessageBoxConfirm>()) {
        // The callback captures nothing, so it does not depend on this popup still being open when
        // the player answers.
        box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, "YN_배틀패스_구매확인", [] {
            if (NetworkManager* network = NetworkManager::Instance()) {
                network->Request(Qorvel::Paths::BattlePassBuy, Qorvel::BattlePassBuy{});
            }
        });
    }
}

void BattlePassBuyPopup::OnClickClose() {
    Close();
}
