#pragma once
// The request and the shared steps of a mission claim, for the list rows and the gift boxes.

#include "net/messages/LobbyMessages.h"

#include "engine/Log.h"
#include "engine/Task.h"

#include <exception>
#include <string>

namespace MissionClaim {

inline const engine::Logger Log{"mission"};

// POST "mission/complete" with the mission id, through the request queue's promise.
engine::Task<Qorvel::LocalResponse::MissionComplete> Send(const std::string& missionId);
// The reply applied to the client state: the changed missions merged, then the reward bundle.
void Apply(const Qorvel::LocalResponse::MissionComplete& reply);
// The lobby home page's character-mission and spot-mission marks and, before or after them as each caller
// needs, the HUD's currencies and marks.
void RefreshLobby(bool currencyFirst);
// The failure's text for the log.
std::string Describe(const std::exception_ptr& failure);

} // namespace MissionClaim
