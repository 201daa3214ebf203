/*
 * Applies the replies to the workshop's transcend and gem requests and brings the open screens in
 * line. A successful reply goes into the player's state first; the popup or toast, the lobby HUD
 * and the equipment page follow, since they would otherwise show old records. The transcend reply
 * leaves the workshop page's target alone and hands both states of the piece to a popup, while the
 * gem replies replace the target directly.
 */
#include "game/equipment/WorkShopTabHandlers.h"

#include "app/UIManager.h"
#include "app/UtilLocks.h"
#include "game/equipment/EquipmentRoot.h"
#include "game/equipment/WorkShopGemMounting.h"
#include "game/equipment/WorkShopResultPopups.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/equipment/WorkShopTabCommon.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/RewardRules.h"

namespace ReceivePacketHandler {

namespace {

UIManager* Ui() {
    return UIManager::Instance();
}

// Must run after the player's state is updated. A HUD or page that isn't found is skipped.
void RefreshAround(const Qorvel::UserEquipment& equipment) {
    UIManager* ui = Ui();
    if (!ui) {
        return;
    }
    if (Hud_Lobby* hud = ui->FindHud<Hud_Lobby>()) {
        hud->UpdateCurrency();
    }
    if (EquipmentRoot* page = ui->Find<EquipmentRoot>()) {
        page->ItemListSetup();
        page->CharacterSetup();
        page->SetEquipmentInfoPopup(equipment);
    }
}

// The gem replies' common part: the player state, then the workshop on the reply's piece with no gem chosen.
void ApplyGemReply(const Qorvel::UserEquipment& equipment, const Qorvel::UserItem& gem,
                   const Qorvel::ItemResult& result, std::string_view toastKey) {
    util::UpdateReward(result);
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (data && data->UserInfo) {
        data->UserInfo->UpdateEquipment(equipment);
        data->UserInfo->UpdateItem(gem);
    }
    UIManager* ui = Ui();
    if (WorkShopRoot* page = ui ? ui->Find<WorkShopRoot>() : nullptr) {
        // The page holds its own copy of the piece, so storing the reply in UserInfo does not
        // reach it. The target is replaced and the old choices dropped before Setup redraws from
        // them.
        page->_selectEquipment = equipment;
        page->_materialEquipmentInfo.clear();
        page->_materialItemInfo.clear();
        page->_selectItem.reset();
        if (page->_gemMounting) {
            page->_gemMounting->_selectGemId = 0;
        }
        page->Setup(true, WorkShopRoot::LeftTabState::GemMount);
        if (page->_gemMounting) {
            page->_gemMounting->Setup(*page, false);
        }
    }
    workshop::Toast(toastKey);
    RefreshAround(equipment);
}

} // namespace

void EquipmentTranscendence(Qorvel::LocalResponse::EquipmentTranscendence& message,
                            Qorvel::ProtocolEnum::ResultCode code) {
    if (code == Qorvel::ProtocolEnum::ResultCode::Success) {
        UIManager* ui = Ui();
        WorkShopRoot* page = ui ? ui->Find<WorkShopRoot>() : nullptr;
        // Copied before anything is updated, so the old step can still be compared: from step 2, a
        // reply at step 3 gives 2 < 3 and success, a reply at step 2 gives failure. Without a page
        // or target the reply's piece stands on both sides and the flag is false.
        const Qorvel::UserEquipment before =
            page && page->_selectEquipment ? *page->_selectEquipment : message.ResultEquipment;
        util::UpdateReward(message.ItemResult);
        ClientGlobalData* data = ClientGlobalData::Instance();
        if (data && data->UserInfo) {
            for (Qorvel::UserEquipment& owned : data->UserInfo->UserEquipmentList) {
                // Seq is the identity; a piece that is not in the list is not added.
                if (owned.Seq == message.ResultEquipment.Seq) {
                    owned = message.ResultEquipment;
                    break;
                }
            }
        }
        if (WorkShopDogResultPopup* popup = ui ? ui->PushOverlay<WorkShopDogResultPopup>() : nullptr) {
            popup->Setup(WorkShopRoot::LeftTabState::Transcendence,
                         before.TranscendenceValue < message.ResultEquipment.TranscendenceValue,
                         message.ResultEquipment, before);
        }
        RefreshAround(message.ResultEquipment);
    }
    // Outside the Success branch, so a refused request also lifts the lock that
    // WorkShopTranscendence pushed before sending.
    util::HideLockPacketPopup();
}

void EquipmentSetOnGem(Qorvel::LocalResponse::EquipmentSetOnGem& message, Qorvel::ProtocolEnum::ResultCode code) {
    if (code == Qorvel::ProtocolEnum::ResultCode::Success) {
        ApplyGemReply(message.SetEquipment, message.SetGemItem, message.ItemResult, "토스트_잼장착");
    }
    util::HideLockPacketPopup();
}

void EquipmentSetOffGem(Qorvel::LocalResponse::EquipmentSetOffGem& message, Qorvel::ProtocolEnum::ResultCode code) {
    if (code == Qorvel::ProtocolEnum::ResultCode::Success) {
        ApplyGemReply(message.ReleaseEquipment, message.ReleaseGemItem, message.ItemResult, "토스트_잼해제");
    }
    util::HideLockPacketPopup();
}

void EquipmentSocketIncrease(Qorvel::LocalResponse::EquipmentSocketIncrease&, Qorvel::ProtocolEnum::ResultCode) {}

// WorkshopRecycle::SendProtocol applies this reply in its Then callback.
void EquipmentRecycle(Qorvel::LocalResponse::EquipmentRecycle&, Qorvel::ProtocolEnum::ResultCode) {}

} // namespace ReceivePacketHandler
