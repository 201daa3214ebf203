#pragma once
// The stage rewards and the start point: the reply handlers of the six reward requests and of the two start-point
// requests, and the install of their views. Each handler acts on Success only (a refused card or equipment pick
// lets the open choice pick again); it updates the run first, then the open views: the top bar when it is shown,
// the reward list or the start point when open, and a result popup whose closing marks the reward row or runs the
// start point's sequence again. Main thread only.

#include "net/ReceivePacketHandler.h"
#include "net/messages/ChapterRunMessages.h"

#include <string>
#include <vector>

namespace ReceivePacketHandler {

using Qorvel::ProtocolEnum::ResultCode;

void RewardBadge(Qorvel::LocalResponse::RewardBadge& message, ResultCode code);
void RewardInstanceBuff(Qorvel::LocalResponse::RewardInstanceBuff& message, ResultCode code);
void RewardEquipmentCard(Qorvel::LocalResponse::RewardEquipmentCard& message, ResultCode code);
void RewardSkillCard(Qorvel::LocalResponse::RewardSkillCard& message, ResultCode code);
void RewardRemoveCard(Qorvel::LocalResponse::RewardRemoveCard& message, ResultCode code);
void RewardMedicalKit(Qorvel::LocalResponse::RewardMedicalKit& message, ResultCode code);
void StartPointBuff(Qorvel::LocalResponse::StartPointBuff& message, ResultCode code);
void StartPointEquipmentCard(Qorvel::LocalResponse::StartPointEquipmentCard& message, ResultCode code);

void RegisterStageRewardHandlers(HandlerTable& table);

} // namespace ReceivePacketHandler

// Registers the template readers of the stage reward views, the card result, the minimal station popups they open
// and their two tutorials. Safe to call again.
void RegisterStageRewardViews();
// Their view templates, for the lobby preload.
const std::vector<std::string>& StageRewardTemplateKeys();
// Binds the run seam that closes the stage reward list to the real list.
void BindStageRewardSeams();
// Views, handlers, templates and seam, each once. Safe to call again.
void InstallStageRewards();
