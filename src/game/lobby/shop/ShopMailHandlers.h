#pragma once
// Reply handlers of the shop's draws and purchases and of the mail claims, and their registration function.

#include "net/ReceivePacketHandler.h"
#include "net/messages/LobbyMessages.h"

namespace ReceivePacketHandler {

// A draw's result: bundle applied, HUD currencies, reward popup, the open shop's current list rebuilt without
// the entry animation. Silent on any other result.
void ShopGacha(Qorvel::LocalResponse::ShopGacha& message, Qorvel::ProtocolEnum::ResultCode code);
// A purchase's result (shop goods, packages and the stamina offers): bundle applied, HUD currencies, reward
// popup; the shop list is not rebuilt and an open package popup stays beneath. Silent on any other result.
void ShopBuy(Qorvel::LocalResponse::ShopBuy& message, Qorvel::ProtocolEnum::ResultCode code);
// A mail claim's result: mails merged, bundle applied, the open mail view and mailbox set up again, reward
// popup, HUD currencies. Silent on any other result.
void MailReward(Qorvel::LocalResponse::MailReward& message, Qorvel::ProtocolEnum::ResultCode code);

void RegisterShopMailHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler

// Registers the view classes of the shop and the mailbox (and the template readers they use).
void RegisterShopMailViews();
