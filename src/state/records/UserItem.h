#pragma once
// One owned item stack (gem, token, ticket, box ...) as the server sends it, alone or in a change list.

#include "data/enums/DefineEnums.h"
#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <string>

namespace Qorvel {

struct UserItem {
    std::int64_t Seq = 0; // unique per player
    Define::ITEM_TYPE ItemType = Define::ITEM_TYPE::ITEM_TYPE_CASH;
    std::string ItemId;
    std::int64_t Count = 0;
    bool Removed = false;        // in a change list: the stack is gone
    std::int64_t CreateTime = 0; // Unix seconds; -1 for display stacks
    // Gems only: the Seq of the equipment it is mounted on (0 = not mounted), the server time (Unix seconds)
    // until which its special ability lasts, and the durability left (0 disables the ordinary ability).
    std::int64_t EquipmentIndex = 0;
    std::int64_t SpecialAbilityTime = 0;
    std::int64_t Durability = 0;
};
QORVEL_RECORD_DECLARE(UserItem)

} // namespace Qorvel
