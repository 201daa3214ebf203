/*
 * Turns the server's race replies into stored state and open screens. A handler checks the result
 * code, writes what the reply carries into MultiPlayManager, ClientGlobalData or its UserInfo, and
 * then finds or pushes the page or popup that shows it. Where a reply changes both state and
 * screens, the state is written without needing a UIManager, so it is kept even when nothing can
 * be drawn. The singletons are looked up on each call and may be null. RegisterMultiplayHandlers
 * puts the handlers into the table that dispatches replies to them.
 */
#include "game/multi/MultiplayHandlers.h"

#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "game/lobby/home/LobbySelectGameModepopup.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "game/multi/FriendlyRoomHandlers.h"
#include "game/multi/MultiModeNewSeasonPopup.h"
#include "game/multi/MultiModeRankingPopup.h"
#include "game/multi/MultiModeResult.h"
#include "game/multi/MultiModeSeasonResultPopup.h"
#include "game/multi/MultiModeViews.h"
#include "game/multi/MultiPlayManager.h"
#include "net/NetworkManager.h"
#include "net/messages/MultiplayerMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/RewardRules.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <memory>
#include <vector>

namespace ReceivePacketHandler {

namespace {

const engine::Logger MultiLog{"multi"};

bool IsSuccess(Qorvel::ProtocolEnum::ResultCode code) {
    return code == Qorvel::ProtocolEnum::ResultCode::Success;
}

// The reply's slot games as shared records, so that a started race and its slot are one object.
std::vector<std::shared_ptr<Qorvel::MultiplayGameInfo>> Share(std::vector<Qorvel::MultiplayGameInfo>& games) {
    std::vector<std::shared_ptr<Qorvel::MultiplayGameInfo>> shared;
    shared.reserve(games.size());
    for (Qorvel::MultiplayGameInfo& game : games) {
        // Each game is moved out of the reply, so the message's own list holds emptied records
        // afterwards and must not be read again. The result has one record per slot game, in the
        // reply's order.
        shared.push_back(std::make_shared<Qorvel::MultiplayGameInfo>(std::move(game)));
    }
    return shared;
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
    // The season is stored ahead of the screen checks below, so an early return there still leaves
    // the race service up to date.
    race->MultiplaySeasonId = message.SeasonId;
    race->MultiplayRiftGrade = message.Grade;
    race->MultiplayRiftPoint = message.Point;
    race->SeasonMaxScore = message.MaxScore;
    race->MultiPlaySeasonExp = message.Exp;
    race->ProvideSeasonEquipment = message.ProvideEquipment;
    race->MultiplayGameInfo = Share(message.MultplayGameInfoList);
    // The game start's own request only stores the season.
    const ClientGlobalData* data = ClientGlobalData::Instance();
    UIManager* ui = UIManager::Instance();
    // Missing global data counts as not being the first connection: the page is then still opened,
    // provided there is a UIManager.
    if ((data && data->isFirstConnect) || !ui) {
        return;
    }
    // An open play-mode popup is the sign that the player came from the lobby. It is closed before
    // the page is pushed, and the page learns of it through Setup.
    bool isFromLobby = false;
    if (LobbySelectGameModepopup* modes = ui->FindPopup<LobbySelectGameModepopup>()) {
        modes->Close();
        isFromLobby = true;
    }
    MultiModeRoot* page = ui->Find<MultiModeRoot>();
    if (!page) {
        page = ui->Push<MultiModeRoot>();
        if (page) {
            // The season result is asked for just once per pushed page. A later season info that
            // finds the page open refreshes it without sending this request again.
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
    // The lobby state changes even if no waiting room is open or no UIManager exists.
    if (ClientGlobalData* data = ClientGlobalData::Instance()) {
        data->LobbyState = Define::LobbyState::MultiModeMain;
    }
    UIManager* ui = UIManager::Instance();
    if (MultiModeWaitingRoom* room = ui ? ui->Find<MultiModeWaitingRoom>() : nullptr) {
        // The season page may be missing under the waiting room; the room is closed either way,
        // and the box below appears even when there was no room to close.
        if (MultiModeRoot* season = ui->Find<MultiModeRoot>()) {
            season->SetSliderValue();
        }
        room->Close();
    }
    // Awaited: the back action closes a box without running its OK callback, and the cancelled race must not
    // stay current.
    if (MessageBoxConfirm* box = ui ? ui->Push<MessageBoxConfirm>() : nullptr) {
        box->ShowAsync(MessageBoxConfirm::MessageBoxType::Ok, StringHelper::GetString("멀티모드_매치메이킹_매칭취소"))
            .Then([](UIBasePopup::MessageBoxResult) {
                // This runs when the box is answered, possibly long after the handler has
                // returned, so both singletons are fetched again here rather than captured. The
                // old race is reset before the fresh season is requested.
                if (MultiPlayManager* race = MultiPlayManager::Instance()) {
                    race->ResetMultiMode();
                }
                if (NetworkManager* network = NetworkManager::Instance()) {
                    network->Request(Qorvel::Paths::MultiplaySeasonInfo, {}, {}, true);
                }
            });
    }
}

void GetMultiplayInfo(Qorvel::LocalResponse::GetMultiplayInfo& message, Qorvel::ProtocolEnum::ResultCode code) {
    MultiPlayManager* race = MultiPlayManager::Instance();
    if (!IsSuccess(code) || !race) {
        return;
    }
    // The whole list is replaced by new records. A holder of a shared record from an earlier reply
    // keeps that old object, which this reply does not update.
    race->MultiplayGameInfo = Share(message.MultplayGameInfoList);
}

void MultiplayStart(Qorvel::LocalResponse::MultiplayStart&, Qorvel::ProtocolEnum::ResultCode) {}

void MultiplayResult(Qorvel::LocalResponse::MultiplayResult& message, Qorvel::ProtocolEnum::ResultCode code) {
    if (!IsSuccess(code)) {
        return;
    }
    // Logged before the UIManager check, so the arrival of a result leaves a trace even when no
    // popup can show it.
    MultiLog.Info(fmt::format("race result of slot {} ({} scores)", message.SlotIndex, message.Scores.size()));
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    // A push comes at least once: a result already open is redrawn, not opened twice.
    MultiModeResult* popup = ui->FindPopup<MultiModeResult>();
    if (!popup) {
        popup = ui->PushPopup<MultiModeResult>();
    }
    if (popup) {
        popup->Setup(message);
    }
}

void MultiplaySeasonResult(Qorvel::LocalResponse::MultiplaySeasonResult& message,
                           Qorvel::ProtocolEnum::ResultCode code) {
    if (!IsSuccess(code)) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    // The reward is applied independently of the popup. With a reward and a PrevExp of 0, for
    // example, the currencies are credited and the HUD redrawn, but the handler returns before any
    // popup is pushed.
    if (message.Reward) {
        util::UpdateReward(*message.Reward);
        if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
            hud->UpdateCurrency();
        }
    }
    // No experience: the player took no part in the finished season.
    if (message.PrevExp <= 0 || !ui) {
        return;
    }
    MultiModeSeasonResultPopup* popup = ui->FindPopup<MultiModeSeasonResultPopup>();
    if (!popup) {
        popup = ui->PushPopup<MultiModeSeasonResultPopup>();
    }
    if (popup) {
        popup->Setup(message);
    }
}

void MultiplayRanking(Qorvel::LocalResponse::MultiplayRanking& message, Qorvel::ProtocolEnum::ResultCode code) {
    UIManager* ui = UIManager::Instance();
    if (!IsSuccess(code) || !ui) {
        return;
    }
    // An open ranking popup is filled again with the new reply, so repeated requests do not stack
    // popups.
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
    // The slot list is replaced as a whole, not merged, so the reply has to carry the complete
    // list. Both user records are written before the race service or the UI is consulted.
    data->UserInfo->UserEquipmentSlotList = message.EquipmentSlot;
    // A repeated reply (lobby check, tutorial) replaces the piece instead of listing it twice.
    data->UserInfo->UpdateEquipment(message.EquipmentInfo);
    MultiPlayManager* race = MultiPlayManager::Instance();
    // Without this every return to the lobby home in the season would ask for the piece again.
    if (race) {
        race->ProvideSeasonEquipment = true;
    }
    UIManager* ui = UIManager::Instance();
    if (MultiModeNewSeasonPopup* popup = ui ? ui->PushPopup<MultiModeNewSeasonPopup>() : nullptr) {
        // The popup is given season id 0 when there is no race service; the piece itself comes
        // from the reply.
        popup->Setup(race ? race->MultiplaySeasonId : 0, message.EquipmentInfo);
    }
}

// A new reply handler has to be added here as well as declared in the header, or this table will
// not dispatch to it.
void RegisterMultiplayHandlers(HandlerTable& table) {
    table.Add(&MultiplaySeasonInfo);
    table.Add(&MultiplayCancel);
    table.Add(&MultiplayRanking);
    table.Add(&SeasonEquipmentProvide);
    table.Add(&GetMultiplayInfo);
    table.Add(&MultiplayStart);
    table.Add(&MultiplayResult);
    table.Add(&MultiplaySeasonResult);
    RegisterFriendlyRoomHandlers(table);
}

} // namespace ReceivePacketHandler
