/*
 * Carries a claim from request to lobby refresh and keeps no state of its own. Callers use Send,
 * then Apply once they have checked the reply for Success, then RefreshLobby; Apply does not check
 * the result code itself.
 */
#include "game/lobby/missions/MissionClaim.h"

#include "game/lobby/missions/MissionPassLinks.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/rules/RewardRules.h"

#include <stdexcept>

namespace MissionClaim {

engine::Task<Qorvel::LocalResponse::MissionComplete> Send(const std::string& missionId) {
    Qorvel::MissionComplete body;
    body.MissionId = missionId;
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        // Returned as a failed task rather than thrown, so callers handle it in the same Catch as
        // a failed request.
        return engine::Task<Qorvel::LocalResponse::MissionComplete>::FromException(
            std::make_exception_ptr(std::runtime_error("no network manager")));
    }
    return network->RequestPromise<Qorvel::MissionComplete, Qorvel::LocalResponse::MissionComplete>(
        Qorvel::Paths::MissionComplete, body);
}

void Apply(const Qorvel::LocalResponse::MissionComplete& reply) {
    // Without client data only the mission merge is skipped; the rewards are still applied.
    if (ClientGlobalData* data = ClientGlobalData::Instance()) {
        data->AddMissions(reply.Data);
    }
    util::UpdateReward(reply.Rewards);
}

void RefreshLobby(bool currencyFirst) {
    if (currencyFirst) {
        MissionPassLinks::UpdateCurrency();
        MissionPassLinks::SetAlert();
    } else {
        MissionPassLinks::SetAlert();
        MissionPassLinks::UpdateCurrency();
    }
    MissionPassLinks::RefreshHomeMissionMarks();
}

// An exception_ptr can only be inspected by rethrowing it. A null one gives an empty string, and
// an exception not derived from std::exception gives the fixed text.
std::string Describe(const std::exception_ptr& failure) {
    try {
        if (failure) {
            std::rethrow_exception(failure);
        }
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown failure";
    }
    return {};
}

} // namespace MissionClaim
