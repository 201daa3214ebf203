/*
 * Gathers the small steps the upgrade tabs repeat: showing a toast, asking for a price, and
 * turning table cells or owned records into the stacks that buttons and request bodies use. The
 * functions keep no state, so they can be called in any order; without a UI manager the two
 * display functions do nothing.
 */
#include "game/equipment/WorkShopTabCommon.h"

#include "app/UIManager.h"
#include "app/views/MessageBoxCurrency.h"
#include "app/views/MessageBoxToast.h"
#include "ui/StringHelper.h"

#include <vector>

namespace workshop {

void Toast(std::string_view key) {
    UIManager* ui = UIManager::Instance();
    if (MessageBoxToast* toast = ui ? ui->PushOverlay<MessageBoxToast>() : nullptr) {
        toast->Setup(key);
    }
}

void PriceBox(const Qorvel::ItemForm& cost, std::string_view messageKey, std::function<void()> onOk) {
    UIManager* ui = UIManager::Instance();
    MessageBoxCurrency* box = ui ? ui->PushPopup<MessageBoxCurrency>() : nullptr;
    // Without a box, onOk is dropped and does not run, so a caller must not rely on it for
    // cleanup.
    if (!box) {
        return;
    }
    box->Setup(MessageBoxCurrency::MessageBoxType::OkCancel, StringHelper::GetString(messageKey),
               static_cast<std::int32_t>(cost.itemType), MessageBoxCurrency::MessageBoxPurpose::Buy, cost.itemId,
               cost.itemValue, std::move(onOk));
}

std::optional<Qorvel::ItemForm> FirstStack(std::string_view cell) {
    if (cell.empty()) {
        return std::nullopt;
    }
    std::vector<Qorvel::ItemForm> stacks = Qorvel::DslUtil::ParseItemForm(cell);
    if (stacks.empty()) {
        return std::nullopt;
    }
    return stacks.front();
}

Qorvel::ItemForm StackOf(const Qorvel::UserItem& item) {
    Qorvel::ItemForm stack;
    stack.itemType = item.ItemType;
    stack.itemId = item.ItemId;
    stack.itemValue = item.Count;
    stack.SeqId = item.Seq;
    return stack;
}

Qorvel::ItemForm StackOf(const Qorvel::UserEquipment& piece) {
    Qorvel::ItemForm stack;
    stack.itemType = Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT;
    stack.itemId = piece.EquipmentId.value_or("");
    // One record is one piece, so the amount is 1 and two equal pieces become two stacks told
    // apart by SeqId.
    stack.itemValue = 1;
    stack.ReinforceValue = piece.GetReinforceLevel();
    stack.TranscendenceValue = piece.TranscendenceValue;
    stack.SeqId = piece.Seq;
    return stack;
}

} // namespace workshop
