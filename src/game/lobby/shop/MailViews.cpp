/*
 * Works out a mail's standing from its State, Rewards and Expires against the server clock, and
 * picks its text and reward drawing. The two senders at the end do nothing without a network
 * manager and leave the reply to others.
 */
#include "game/lobby/shop/MailViews.h"

#include "app/EnumUtil.h"
#include "data/Table.h"
#include "data/tables/TableEquipment.h"
#include "game/items/ItemSlot.h"
#include "net/NetworkManager.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "ui/TimeManager.h"

#include "engine/SceneObject.h"

namespace mail {

// With the expiry at 1000 and the clock at 940 this gives 60; at 1000 it gives 0, which
// IsReceivable already treats as expired.
std::int64_t SecondsLeft(const Qorvel::UserMail& mail) {
    return TimeManager::ToUTCTime(mail.Expires) - TimeManager::GetCurrntUTCTime();
}

// State 1 stays open only while the mail has rewards; expiry plays no part here.
bool IsOpen(const Qorvel::UserMail& mail) {
    return mail.State == 0 || (!mail.Rewards.empty() && mail.State < 2);
}

// Stricter than IsOpen: a new mail without rewards is open but not receivable.
bool IsReceivable(const Qorvel::UserMail& mail) {
    return mail.State <= 1 && !mail.Rewards.empty() && SecondsLeft(mail) > 0;
}

// The result points into mail.Messages, so it must not outlive the mail or a change to that list.
const Qorvel::MailMessage* MessageOf(const Qorvel::UserMail& mail) {
    if (mail.Messages.empty()) {
        return nullptr;
    }
    const ClientGlobalData* data = ClientGlobalData::Instance();
    // Korean stands in while there is no client data.
    const Define::LangType language = data ? data->_langType : Define::LangType::KR;
    const std::string lang(EnumUtil::GetDescription(language).value_or(""));
    for (const Qorvel::MailMessage& message : mail.Messages) {
        if (message.Lang == lang) {
            return &message;
        }
    }
    return &mail.Messages.front();
}

void DrawReward(ItemSlot& slot, const Qorvel::ItemForm& reward) {
    if (reward.itemType == Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT) {
        const TableEquipment* table = Table::Get<TableEquipment>();
        const Qorvel::EquipmentData* row = table ? table->GetEquipment(reward.itemId) : nullptr;
        // Returning here keeps equipment without a table row from being drawn as a plain item.
        if (!row) {
            slot.Owner()->SetActive(false);
            return;
        }
        slot.SetEquipment(*row, -1, nullptr, reward.ReinforceValue, reward.TranscendenceValue, 0);
        return;
    }
    slot.SetItem(reward, true);
}

void RequestMailList() {
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->RequestGet(Qorvel::Paths::MailGet);
    }
}

void SendRead(std::int64_t seq) {
    if (NetworkManager* network = NetworkManager::Instance()) {
        Qorvel::MailIdList body;
        body.MailIds = {seq};
        network->Request(Qorvel::Paths::MailRead, body);
    }
}

} // namespace mail
