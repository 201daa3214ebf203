#pragma once
// How often the player crafted one recipe.

#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct UserCraft {
    std::string CraftId;
    int Count = 0;
};
QORVEL_RECORD_DECLARE(UserCraft)

} // namespace Qorvel
