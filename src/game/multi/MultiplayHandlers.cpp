#include "game/multi/MultiplayHandlers.h"

#include "game/multi/MultiPlayManager.h"
#include "net/messages/MultiplayerMessages.h"

namespace ReceivePacketHandler {

void MultiplaySeasonInfo(Qorvel::LocalResponse::MultiplaySeasonInfo& message, Qorvel::ProtocolEnum::ResultCode code) {
    if (code != Qorvel::ProtocolEnum::ResultCode::Success) {
        return;
    }
    MultiPlayManager* race = MultiPlayManager::Instance();
    if (!race) {
        return;
    }
    race->MultiplaySeasonId = message.SeasonId;
    race->MultiplayRiftGrade = message.Grade;
    race->MultiplayRiftPoint = message.Point;
    race->SeasonMaxScore = message.MaxScore;
    race->MultiPlaySeasonExp = message.Exp;
    race->ProvideSeasonEquipment = message.ProvideEquipment;
    race->MultiplayGameInfo = std::move(message.MultplayGameInfoList);
}

void RegisterMultiplayHandlers(HandlerTable& table) {
    table.Add(&MultiplaySeasonInfo);
}

} // namespace ReceivePacketHandler
