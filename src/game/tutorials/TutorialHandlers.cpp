#include "game/tutorials/TutorialHandlers.h"

#include "app/UIManager.h"
#include "game/tutorials/Tutorials.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"

namespace ReceivePacketHandler {

using Qorvel::ProtocolEnum::ResultCode;

void TutorialClear(Qorvel::LocalResponse::TutorialClear& message, ResultCode code) {
    // The server answers a second clear of a recorded id with this code: the id is recorded all the same.
    const bool alreadyRecorded = code == ResultCode::AlreadyClearTutorial && !message.TutorialId.empty();
    if (code != ResultCode::Success && !alreadyRecorded) {
        return;
    }
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (data && data->UserInfo && (code == ResultCode::Success || !IsTutorialCleared(message.TutorialId))) {
        Qorvel::UserTutorial record;
        record.Id = message.TutorialId;
        data->UserInfo->TutorialList.push_back(std::move(record));
    }
    UIManager* ui = UIManager::Instance();
    if (Tutorial_01* first = ui ? ui->FindTutorial<Tutorial_01>() : nullptr) {
        first->Close();
    }
}

void RegisterTutorialHandlers(HandlerTable& table) {
    table.Add(&TutorialClear);
}

} // namespace ReceivePacketHandler
