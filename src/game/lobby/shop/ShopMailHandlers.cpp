/*
 * Applies successful replies to shop draws, purchases and mail claims to the client's state, then
 * updates the views that show it. A reply with another result code changes nothing. Each handler
 * merges the received data before it refreshes a view, and ends up pushing the same reward popup
 * with the bundle it has just applied. RegisterShopMailHandlers puts the three handlers into the
 * table they are dispatched from.
 */
#include "game/lobby/shop/ShopMailHandlers.h"

#include "app/UIManager.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/lobby/hud/LobbyHudCalls.h"
#include "game/lobby/shop/MailContentViewPopup.h"
#include "game/lobby/shop/MailPopup.h"
#include "game/lobby/shop/ShopRoot.h"
#include "state/ClientGlobalData.h"
#include "state/rules/RewardRules.h"

namespace ReceivePacketHandler {

namespace {

using Qorvel::ProtocolEnum::ResultCode;

void ShowReward(const Qorvel::ItemResult& result) {
    if (auto* popup = UIManager::Instance()->PushPopup<CommonRewardPopup>()) {
        popup->Setup(result);
    }
}

} // namespace

void ShopGacha(Qorvel::LocalResponse::ShopGacha& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    util::UpdateReward(message.ItemResult);
    lobbyhud::UpdateCurrency();
    ShowReward(message.ItemResult);
    if (ShopRoot* shop = UIManager::Instance()->Find<ShopRoot>()) {
        // Passing the current category back keeps the player on the same tab while the rows are
        // checked against their sale windows again.
        shop->RefreshShop(shop->_currentCategory, false);
    }
}

void ShopBuy(Qorvel::LocalResponse::ShopBuy& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    util::UpdateReward(message.ItemResult);
    lobbyhud::UpdateCurrency();
    ShowReward(message.ItemResult);
}

void MailReward(Qorvel::LocalResponse::MailReward& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    // Must come before the lookups below: both the fallback search and the mailbox redraw read the
    // merged list.
    util::UpdateMailList(message.MailList);
    util::UpdateReward(message.Reward);
    const ClientGlobalData* data = ClientGlobalData::Instance();
    UIManager* ui = UIManager::Instance();
    if (auto* view = ui->FindPopup<MailContentViewPopup>()) {
        const std::int64_t seq = view->_mailInfo.Seq;
        const Qorvel::UserMail* shown = nullptr;
        for (const Qorvel::UserMail& mail : message.MailList) {
            if (mail.Seq == seq) {
                shown = &mail;
                break;
            }
        }
        // A reply without the shown mail: the merged copy, which is what the client knows of it now.
        if (!shown && data && data->MailList) {
            for (const Qorvel::UserMail& mail : *data->MailList) {
                if (mail.Seq == seq) {
                    shown = &mail;
                    break;
                }
            }
        }
        if (shown) {
            // The pointer leads into the reply or the shared list, so the copy keeps the argument
            // of Setup valid even if that list changes during the call.
            const Qorvel::UserMail copy = *shown;
            view->Setup(copy);
        }
    }
    if (data && data->MailList) {
        // Independent of the content view: the mailbox is redrawn even when no single mail is
        // open.
        MailPopup::RedrawOpen(*data->MailList);
    }
    ShowReward(message.Reward);
    lobbyhud::UpdateCurrency();
}

void RegisterShopMailHandlers(HandlerTable& table) {
    table.Add(&ShopGacha);
    table.Add(&ShopBuy);
    table.Add(&MailReward);
}

} // namespace ReceivePacketHandler
