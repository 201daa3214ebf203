#pragma once
// The account records that sign-in returns. Complete as the sign-in responses send them.

#include "engine/record/DateTime.h"
#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Qorvel {

// One sign-in provider linked to an account; ProviderId "guest" marks a guest account.
struct ProviderInfo {
    std::string ProviderId;
    std::string ProviderUid;
};
QORVEL_RECORD_DECLARE(ProviderInfo)

// The block of a blocked account.
struct BlockInfo {
    bool Status = false;
    engine::DateTime StartDate;
    engine::DateTime EndDate;
};
QORVEL_RECORD_DECLARE(BlockInfo)

struct AccountInfo {
    std::int64_t Id = 0; // the account id, which is the client's user id
    std::vector<ProviderInfo> Providers;
    std::string Role;
    std::optional<engine::DateTime> LastLoginDate;
    std::optional<engine::DateTime> WithdrawalDate;
    std::optional<engine::DateTime> WithdrawalGraceDate; // a withdrawal can be cancelled until then
    BlockInfo Block;
};
QORVEL_RECORD_DECLARE(AccountInfo)

} // namespace Qorvel
