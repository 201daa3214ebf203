#include "game/multi/MultiplayHandlers.h"

#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "game/multi/MultiModeNewSeasonPopup.h"
#include "game/multi/MultiModeRankingPopup.h"
#include "game/lobby/home/LobbySelectGameModepopup.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/MultiModeViews.h"
#include "net/messages/MultiplayerMessages.h"
#include "net/messages/Paths.h"
#include "net/NetworkManager.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"

namespace ReceivePacketHandler {

namespace {

bool IsSuccess(Qorvel::ProtocolEnum::ResultCode code) {
    return code == Qorvel::ProtocolEnum::ResultCode::Success;
}

} // namespace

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
    // The game start's own request only stores the season.
    const ClientGlobalData* data = ClientGlobalData::Instance();
    UIManager* ui = UIManager::Instance();
    if ((data && data->isFirstConnect) || !ui) {
        return;
    }
    bool isFromLobby = false;
    if (LobbySelectGameModepopup* modes = ui->FindPopup<LobbySelectGameModepopup>()) {
        modes->Close();
        isFromLobby = true;
    }
    MultiModeRoot* page = ui->Find<MultiModeRoot>();
    if (!page) {
        page = ui->Push<MultiModeRoot>();
        if (page) {
            if (NetworkManager* network = NetworkManager::Instance()) {
                network->Request(Qorvel::Paths::MultiplaySeasonResult);
            }
        }
    }
    if (page) {
        page->Setup(isFromLobby);
    }
}

void MultiplayCancel(Qorvel::LocalResponse::MultiplayCancel&, Qorvel::ProtocolEnum::ResultCode code) {
    if (!IsSuccess(code)) {
        return;
    }
    if (ClientGlobalData* data = ClientGlobalData::Instance()) {
        data->LobbyState = Define::LobbyState::MultiModeMain;
    }
    UIManager* ui = UIManager::Instance();
    if (MultiModeWaitingRoom* room = ui ? ui->Find<MultiModeWaitingRoom>() : nullptr) {
        if (MultiModeRoot* season = ui->Find<MultiModeRoot>()) {
            season->SetSliderValue();
        }
        room->Close();
    }
    if (MessageBoxConfirm* box = ui ? ui->Push<MessageBoxConfirm>() : nullptr) {
        box->Setup(MessageBoxConfirm::MessageBoxType::Ok, "멀티모드_매치메이킹_매칭취소", [] {
            if (MultiPlayManager* race = MultiPlayManager::Instance()) {
                race->ResetMultiMode();
            }
            if (NetworkManager* network = NetworkManager::Instance()) {
                network->Request("multi/get-multiplay-season-info", {}, {}, true);
            }
        });
    }
}

void MultiplayRanking(Qorvel::LocalResponse::MultiplayRanking& message, Qorvel::ProtocolEnum::ResultCode code) {
    UIManager* ui = UIManager::Instance();
    if (!IsSuccess(code) || !ui) {
        return;
    }
    MultiModeRankingPopup* popup = ui->FindPopup<MultiModeRankingPopup>();
    if (!popup) {
        popup = ui->PushPopup<MultiModeRankingPopup>();
    }
    if (popup) {
        popup->SetUp(message);
    }
}

void SeasonEquipmentProvide(Qorvel::LocalResponse::SeasonEquipmentProvide& message,
                            Qorvel::ProtocolEnum::ResultCode code) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (!IsSuccess(code) || !data || !data->UserInfo) {
        return;
    }
    data->UserInfo->UserEquipmentSlotList = message.EquipmentSlot;
    data->UserInfo->UserEquipmentList.push_back(message.EquipmentInfo);
    MultiPlayManager* race = MultiPlayManager::Instance();
    // Without this every return to the lobby home in the season would ask for the piece again.
    if (race) {
        race->ProvideSeasonEquipment = true;
    }
    UIManager* ui = UIManager::Instance();
    if (MultiModeNewSeasonPopup* popup = ui ? ui->PushPopup<MultiModeNewSeasonPopup>() : nullptr) {
        popup->Setup(race ? race->MultiplaySeasonId : 0, message.EquipmentInfo);
    }
}

void RegisterMultiplayHandlers(HandlerTable& table) {
    table.Add(&MultiplaySeasonInfo);
    table.Add(&MultiplayCancel);
    table.Add(&MultiplayRanking);
    table.Add(&SeasonEquipmentProvide);
}

} // namespace ReceivePacketHandler
