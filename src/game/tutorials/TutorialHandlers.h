#pragma once
// The reply to "outgame/tutorial-clear": it records the tutorial in the profile's cleared list, so that its
// trigger stays quiet from then on, and closes the first tutorial, which no close of its own ends.

#include "net/ReceivePacketHandler.h"
#include "net/messages/LobbyMessages.h"

namespace ReceivePacketHandler {

// Success appends a record of the reply's id (a repeated id adds a second one) and closes an open Tutorial_01,
// whatever the id. AlreadyClearTutorial naming an id records it when the list lacks it, and closes the same way.
// Any other code changes nothing: the tutorial comes back at its next trigger.
void TutorialClear(Qorvel::LocalResponse::TutorialClear& message, Qorvel::ProtocolEnum::ResultCode code);

void RegisterTutorialHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler
