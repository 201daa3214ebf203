#pragma once
// A token record named by the token-refresh message; carried, read by nobody.

#include "engine/record/DateTime.h"
#include "engine/record/Record.h"

#include <string>

namespace Qorvel {

struct UserToken {
    std::string UserId;
    std::string Token;
    engine::DateTime IssuedAt;
    engine::DateTime ExpiresIn;
};
QORVEL_RECORD(UserToken, QORVEL_FIELD(UserId), QORVEL_FIELD(Token), QORVEL_FIELD(IssuedAt), QORVEL_FIELD(ExpiresIn))

} // namespace Qorvel
