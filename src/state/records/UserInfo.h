#pragma once
// The signed-in player's profile and inventory as the server last sent it.
// To be completed: only the identity fields are declared so far; the profile, currencies, equipment,
// items, crafts, battle pass and tutorials join with the player-profile rules.

#include "engine/record/Record.h"

#include <cstdint>
#include <string>

namespace Qorvel {

struct UserInfo {
    std::int64_t UserId = 0;
    int CurrentCharacterId = 0;
    int Exp = 0;
    std::string NickName;
};
QORVEL_RECORD(UserInfo, QORVEL_FIELD(UserId), QORVEL_FIELD(CurrentCharacterId), QORVEL_FIELD(Exp),
              QORVEL_FIELD(NickName))

} // namespace Qorvel
