/*
 * Applies battle pass replies to the client state and then redraws the views that show it. The
 * order is the same for each successful reply: the new pass is stored, the reward bundle applied,
 * and only then are the pass popup and the HUD refreshed. Claiming rewards also opens the reward
 * popup, while buying closes the purchase popup. Other result codes change nothing.
 */
#include "game/lobby/missions/MissionPassHandlers.h"

#include "app/UIManager.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/lobby/missions/BattlePassBuyPopup.h"
#include "game/lobby/missions/BattlePassPopup.h"
#include "game/lobby/missions/MissionPassLinks.h"
#include "net/messages/EquipmentMessages.h"
#include "net/messages/LobbyMessages.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/RewardRules.h"

namespace ReceivePacketHandler {
namespace {

using Qorvel::ProtocolEnum::ResultCode;

// Stores the reply's whole pass over the old one; without client data or user info it is dropped.
void ReplacePass(const Qorvel::UserBattlePass& pass) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    if (data && data->UserInfo) {
        data->UserInfo->BattlePass = pass;
    }
}

void RedrawPassPopup() {
    if (auto* popup = UIManager::Instance()->FindPopup<BattlePassPopup>()) {
        popup->Setup();
    }
}

void RefreshHud() {
    MissionPassLinks::RefreshBattlePass();
    MissionPassLinks::UpdateCurrency();
}

// One body for both claim replies, which share the field names BattlePass and ItemResult. The
// reward popup is pushed last, after the views beneath it have been redrawn.
template <class Reply> void PassReward(Reply& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    ReplacePass(message.BattlePass);
    util::UpdateReward(message.ItemResult);
    RedrawPassPopup();
    RefreshHud();
    if (auto* popup = UIManager::Instance()->PushPopup<CommonRewardPopup>()) {
        popup->Setup(message.ItemResult, nullptr, nullptr);
    }
}

} // namespace

void MissionComplete(Qorvel::LocalResponse::MissionComplete&, ResultCode) {}

void CharacterMissionComplete(Qorvel::LocalResponse::CharacterMissionComplete&, ResultCode) {}

void BattlePassReward(Qorvel::LocalResponse::BattlePassReward& message, ResultCode code) {
    PassReward(message, code);
}

void BattlePassRewardAll(Qorvel::LocalResponse::BattlePassRewardAll& message, ResultCode code) {
    PassReward(message, code);
}

void BattlePassBuy(Qorvel::LocalResponse::BattlePassBuy& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    ReplacePass(message.BattlePass);
    // This reply spells the field itemResult, so it would not compile with PassReward.
    util::UpdateReward(message.itemResult);
    RefreshHud();
    if (auto* buy = UIManager::Instance()->FindPopup<BattlePassBuyPopup>()) {
        buy->Close();
    }
    RedrawPassPopup();
}

void BattlePassSkip(Qorvel::LocalResponse::BattlePassSkip& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    ReplacePass(message.BattlePass);
    util::UpdateReward(message.ItemResult);
    RefreshHud();
    RedrawPassPopup();
}

void RegisterMissionPassHandlers(HandlerTable& table) {
    table.Add(&MissionComplete);
    table.Add(&CharacterMissionComplete);
    table.Add(&BattlePassReward);
    table.Add(&BattlePassRewardAll);
    table.Add(&BattlePassBuy);
    // The cast picks one overload by its message type; the bare name would be ambiguous wherever
    // both are declared.
    table.Add(static_cast<void (*)(Qorvel::LocalResponse::BattlePassSkip&, ResultCode)>(&BattlePassSkip));
}

} // namespace ReceivePacketHandler
