/*
 * Binds the account replies to the dispatch table; three of the four handlers are empty, and only
 * the activity report's changes state. Register_FCM stands apart from the table and sets up push
 * messaging through the identity service.
 */
#include "game/startup/platform/AccountHandlers.h"

#include "game/startup/platform/Push.h"
#include "net/messages/SignInMessages.h"
#include "platform/IdentityService.h"
#include "state/ClientGlobalData.h"
#include "ui/TimeManager.h"

namespace ReceivePacketHandler {

void Authenticate(Qorvel::LocalResponse::Authenticate&, Qorvel::ProtocolEnum::ResultCode) {}

void Withdrawal(Qorvel::LocalResponse::Withdrawal&, Qorvel::ProtocolEnum::ResultCode) {}

void CancelWithdrawal(Qorvel::LocalResponse::CancelWithdrawal&, Qorvel::ProtocolEnum::ResultCode) {}

void LogLogin(Qorvel::LocalResponse::LogLogin&, Qorvel::ProtocolEnum::ResultCode) {
    // The result code is ignored, so a failed report stamps the time as well; without a client
    // state nothing is stamped.
    if (ClientGlobalData* state = ClientGlobalData::Instance()) {
        state->LastLogLoginTime = TimeManager::GetCurrentDateTime();
    }
}

void RegisterAccountHandlers(HandlerTable& table) {
    table.Add(&Authenticate);
    table.Add(&Withdrawal);
    table.Add(&CancelWithdrawal);
    table.Add(&LogLogin);
}

// The check answers through a promise; any status but Available ends quietly, with messaging not
// set up.
void Register_FCM() {
    platform::IdentityService::CheckAndFixDependencies().Then([](platform::DependencyStatus status) {
        if (status == platform::DependencyStatus::Available) {
            Platform::SetupCloudMessaging();
        }
    });
}

} // namespace ReceivePacketHandler
