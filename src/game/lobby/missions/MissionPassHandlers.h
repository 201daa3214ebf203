#pragma once
// The reply handlers of the mission claims and the battle pass. The mission claims act on the promises of their
// requests, so their handlers do nothing; the pass handlers replace the player's pass, apply the reward
// bundle and draw what is open again. Each acts on Success only. Main thread only.

#include "net/ReceivePacketHandler.h"

namespace Qorvel::LocalResponse {
struct MissionComplete;
struct CharacterMissionComplete;
struct BattlePassReward;
struct BattlePassRewardAll;
struct BattlePassBuy;
struct BattlePassSkip;
} // namespace Qorvel::LocalResponse

namespace ReceivePacketHandler {

void MissionComplete(Qorvel::LocalResponse::MissionComplete& message, Qorvel::ProtocolEnum::ResultCode code);
void CharacterMissionComplete(Qorvel::LocalResponse::CharacterMissionComplete& message,
                              Qorvel::ProtocolEnum::ResultCode code);
void BattlePassReward(Qorvel::LocalResponse::BattlePassReward& message, Qorvel::ProtocolEnum::ResultCode code);
void BattlePassRewardAll(Qorvel::LocalResponse::BattlePassRewardAll& message, Qorvel::ProtocolEnum::ResultCode code);
void BattlePassBuy(Qorvel::LocalResponse::BattlePassBuy& message, Qorvel::ProtocolEnum::ResultCode code);
// The skip's reply (the refresh reply has an overload of its own in the lobby's handlers).
void BattlePassSkip(Qorvel::LocalResponse::BattlePassSkip& message, Qorvel::ProtocolEnum::ResultCode code);
// Binds the six above.
void RegisterMissionPassHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler
