#pragma once
// The account records that sign-in returns. Complete as the sign-in responses send them.

#include "engine/record/DateTime.h"
#include "engine/record/Record.h"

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
QORVEL_RECORD(ProviderInfo, QORVEL_FIELD(ProviderId), QORVEL_FIELD(ProviderUid))

// The block of a blocked account.
struct BlockInfo {
    bool Status = false;
    engine::DateTime StartDate;
    engine::DateTime EndDate;
};
QORVEL_RECORD(BlockInfo, QORVEL_FIELD(Status), QORVEL_FIELD(StartDate), QORVEL_FIELD(EndDate))

struct AccountInfo {
    std::int64_t Id = 0; // the account id, which is the client's user id
    std::vector<ProviderInfo> Providers;
    std::string Role;
    std::optional<engine::DateTime> LastLoginDate;
    std::optional<engine::DateTime> WithdrawalDate;
    std::optional<engine::DateTime> WithdrawalGraceDate; // a withdrawal can be cancelled until then
    BlockInfo Block;
};
QORVEL_RECORD(AccountInfo, QORVEL_FIELD(Id), QORVEL_FIELD(Providers), QORVEL_FIELD(Role), QORVEL_FIELD(LastLoginDate),
              QORVEL_FIELD(WithdrawalDate), QORVEL_FIELD(WithdrawalGraceDate), QORVEL_FIELD(Block))

} // namespace Qorvel
