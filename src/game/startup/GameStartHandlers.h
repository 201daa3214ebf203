#pragma once
// The reply handlers that turn a signed-in account into a running game and carry it into the lobby:
//
// - AuthRefresh: a failed refresh shows "재인증 실패!." and goes back to the intro scene once it is closed.
// - GameStart: stores the profile, sets the server clock from `serverTime`, asks for an advert, builds the local
//   missions, restarts the periodic checks, then reads mail, missions, the race season, the craft list and the
//   battle pass one after the other (each reply dispatched to its own handler first), applies the player's sound
//   switches and moves to the scene "Lobby". A failed read stops the chain there (logged; the transport's box
//   is in front).
// - MoveLobby: stores the profile, asks for the mail, opens the lobby home with the level the client knew
//   before this reply, resets a held race (asking for the season again) and shows the level-up popup when the
//   reply's experience reached a higher level.
//
// A GameStart or MoveLobby reply without a profile is logged and changes nothing. Main thread only.

#include "net/ReceivePacketHandler.h"

#include "engine/Task.h"

namespace Qorvel::LocalResponse {
struct AuthRefresh;
struct GameStart;
struct MoveLobby;
} // namespace Qorvel::LocalResponse

namespace ReceivePacketHandler {

engine::Task<void> AuthRefresh(Qorvel::LocalResponse::AuthRefresh& message, Qorvel::ProtocolEnum::ResultCode code);
void GameStart(Qorvel::LocalResponse::GameStart& message, Qorvel::ProtocolEnum::ResultCode code);
void MoveLobby(Qorvel::LocalResponse::MoveLobby& message, Qorvel::ProtocolEnum::ResultCode code);

// The game start's follow-up reads, sound switches and move to the lobby; faults with the first failed read or
// the failed scene load.
engine::Task<void> GameStartChain();

// Binds the three above.
void RegisterGameStartHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler
