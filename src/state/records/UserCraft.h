#pragma once
// How often the player crafted one recipe.

#include "engine/record/Record.h"

#include <string>

namespace Qorvel {

struct UserCraft {
    std::string CraftId;
    int Count = 0;
};
QORVEL_RECORD(UserCraft, QORVEL_FIELD(CraftId), QORVEL_FIELD(Count))

} // namespace Qorvel
