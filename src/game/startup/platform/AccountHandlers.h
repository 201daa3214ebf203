#pragma once
// The reply handlers of the account requests and the activity report. The account service acts on the typed
// replies of its promise requests itself, so their handlers do nothing; the activity report's reply sets the
// last report time whatever its code. Main thread only.

#include "net/ReceivePacketHandler.h"

namespace Qorvel::LocalResponse {
struct Authenticate;
struct Withdrawal;
struct CancelWithdrawal;
struct LogLogin;
} // namespace Qorvel::LocalResponse

namespace ReceivePacketHandler {

void Authenticate(Qorvel::LocalResponse::Authenticate& message, Qorvel::ProtocolEnum::ResultCode code);
void Withdrawal(Qorvel::LocalResponse::Withdrawal& message, Qorvel::ProtocolEnum::ResultCode code);
void CancelWithdrawal(Qorvel::LocalResponse::CancelWithdrawal& message, Qorvel::ProtocolEnum::ResultCode code);
void LogLogin(Qorvel::LocalResponse::LogLogin& message, Qorvel::ProtocolEnum::ResultCode code);

// Binds the four above.
void RegisterAccountHandlers(HandlerTable& table);

// The cloud-messaging set-up of the account service's identity start, offered on its own; nothing calls it.
void Register_FCM();

} // namespace ReceivePacketHandler
