#pragma once
// The result bundle of every server answer that changes what the player owns: the stacks to show as the
// reward, a snapshot of the currencies and stamina, the changed item stacks and equipment pieces, the
// battle pass and the user experience. util::UpdateReward (state/rules/RewardRules.h) applies it.

#include "data/ItemForm.h"
#include "engine/record/RecordInfo.h"
#include "state/records/UserBattlePass.h"
#include "state/records/UserCurrency.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserItem.h"

#include <optional>
#include <vector>

namespace Qorvel {

struct ItemResult {
    std::vector<ItemForm> RewardList;         // what the player received, for display only
    std::optional<UserCurrency> Currency;     // balances after the action
    std::vector<UserItem> ItemList;           // stacks that changed (new, changed or Removed)
    std::vector<UserEquipment> EquipmentList; // pieces that changed
    std::optional<UserBattlePass> BattlePass; // progress after the action
    // Total user experience after the action; absent when the message has no such key, so that the
    // previous experience is kept.
    std::optional<int> UserExp;

    // RewardList with like stacks merged, in input order: equipment and gem stacks each stay on their own;
    // any other stack adds its amount to the first earlier stack of the same type and id and is dropped.
    // RewardList itself is left as it is (callers store the result back before showing it).
    std::vector<ItemForm> ClassificationUserItem() const;
};
QORVEL_RECORD_DECLARE(ItemResult)

} // namespace Qorvel
