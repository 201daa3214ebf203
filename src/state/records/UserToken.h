#pragma once
// A token record named by the token-refresh message; carried, read by nobody.

#include "engine/record/DateTime.h"
#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct UserToken {
    std::string UserId;
    std::string Token;
    engine::DateTime IssuedAt;
    engine::DateTime ExpiresIn;
};
QORVEL_RECORD_DECLARE(UserToken)

} // namespace Qorvel
