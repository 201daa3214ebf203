#pragma once
// The friendly room's replies and pushed notices. The room the server last described lives in
// MultiPlayManager::FriendlyGameRoom; a notice acts only when a room is stored and its RoomId equals the
// notice's. A room that is over (Completed, or past its EndTime on the server clock) is answered with
// "friendly/cancel" and stays stored until the cancel reply. Start replies and notices answer with
// "friendly/play", whose reply moves into the chapter.
//
// Pushes arrive at least once and a start reply and a start notice may both come: each room sends at most
// one "friendly/play" and one "friendly/cancel" while one is on its way or after it succeeded, and each play
// one chapter move. A transport failure (its box shown) or a refused reply lets the next trigger send again;
// a new room reply starts over. Each handler acts only on Success. Main thread only.

#include "net/ReceivePacketHandler.h"
#include "net/messages/MultiplayerMessages.h"
#include "net/messages/NoticesMessages.h"

namespace ReceivePacketHandler {

void FriendlyGame(Qorvel::LocalResponse::FriendlyGame& message, Qorvel::ProtocolEnum::ResultCode code);
void FriendlyGameCreate(Qorvel::LocalResponse::FriendlyGameCreate& message, Qorvel::ProtocolEnum::ResultCode code);
void FriendlyGameJoin(Qorvel::LocalResponse::FriendlyGameJoin& message, Qorvel::ProtocolEnum::ResultCode code);
void FriendlyGameCancel(Qorvel::LocalResponse::FriendlyGameCancel& message, Qorvel::ProtocolEnum::ResultCode code);
void FriendlyGameStart(Qorvel::LocalResponse::FriendlyGameStart& message, Qorvel::ProtocolEnum::ResultCode code);
void FriendlyGamePlay(Qorvel::LocalResponse::FriendlyGamePlay& message, Qorvel::ProtocolEnum::ResultCode code);
void NtfGameStart(Qorvel::LocalResponse::NtfGameStart& message, Qorvel::ProtocolEnum::ResultCode code);
void NtfGameCancel(Qorvel::LocalResponse::NtfGameCancel& message, Qorvel::ProtocolEnum::ResultCode code);
void NtfUserJoin(Qorvel::LocalResponse::NtfUserJoin& message, Qorvel::ProtocolEnum::ResultCode code);
void NtfUserState(Qorvel::LocalResponse::NtfUserState& message, Qorvel::ProtocolEnum::ResultCode code);
void NtfUserLeave(Qorvel::LocalResponse::NtfUserLeave& message, Qorvel::ProtocolEnum::ResultCode code);

// Binds the eleven above.
void RegisterFriendlyRoomHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler
