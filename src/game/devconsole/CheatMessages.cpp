#include "game/devconsole/CheatMessages.h"

#include "app/UIManager.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "net/MessageRegistry.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/RewardRules.h"

#include <utility>

// The field tables. The classes are registered by RegisterCheatHandlers, not from static initialisers: the game
// library is not linked whole, so an initialiser here could be dropped with its object.
#define QORVEL_MESSAGE_TABLES
#define QORVEL_MESSAGE_FILE "game/devconsole/CheatMessages.def"
#include "net/messages/MessageExpand.inc"
#undef QORVEL_MESSAGE_TABLES

namespace ReceivePacketHandler {
namespace {

using Qorvel::ProtocolEnum::ResultCode;

void ApplyAndShowCurrency(const Qorvel::ItemResult& reward) {
    util::UpdateReward(reward);
    if (UIManager* ui = UIManager::Instance()) {
        if (Hud_Lobby* hud = ui->FindHud<Hud_Lobby>()) {
            hud->UpdateCurrency();
        }
    }
}

Qorvel::UserInfo* Profile() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    return state && state->UserInfo ? state->UserInfo.get() : nullptr;
}

} // namespace

void CheatAddItem(Qorvel::LocalResponse::CheatAddItem& message, ResultCode code) {
    if (code == ResultCode::Success) {
        ApplyAndShowCurrency(message.Reward);
    }
}

void CheatAddItem(Qorvel::LocalResponse::CheatSetStamina& message, ResultCode code) {
    if (code == ResultCode::Success) {
        ApplyAndShowCurrency(message.Reward);
    }
}

void CheatAddAllGem(Qorvel::LocalResponse::CheatAddAllGem& message, ResultCode code) {
    if (code == ResultCode::Success) {
        util::UpdateReward(message.Reward);
    }
}

void CheatAddAllScroll(Qorvel::LocalResponse::CheatAddAllScroll& message, ResultCode code) {
    if (code == ResultCode::Success) {
        util::UpdateReward(message.Reward);
    }
}

void CheatAddCharacter(Qorvel::LocalResponse::CheatAddCharacter& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    if (Qorvel::UserInfo* profile = Profile()) {
        profile->CharacterList = std::move(message.Characters);
    }
}

void CheatClearTutorial(Qorvel::LocalResponse::CheatClearTutorial& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    if (Qorvel::UserInfo* profile = Profile()) {
        profile->TutorialList = std::move(message.TutorialList);
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->ClearTutorial();
    }
}

void RegisterCheatHandlers(HandlerTable& table) {
    Qorvel::MessageRegistry::Register<Qorvel::CheatAddItem, Qorvel::CheatSetStamina, Qorvel::CheatAddAllGem,
                                      Qorvel::CheatAddAllScroll, Qorvel::CheatAddCharacter, Qorvel::CheatClearTutorial,
                                      Qorvel::LocalResponse::CheatAddItem, Qorvel::LocalResponse::CheatSetStamina,
                                      Qorvel::LocalResponse::CheatAddAllGem, Qorvel::LocalResponse::CheatAddAllScroll,
                                      Qorvel::LocalResponse::CheatAddCharacter,
                                      Qorvel::LocalResponse::CheatClearTutorial>();
    table.Add(static_cast<void (*)(Qorvel::LocalResponse::CheatAddItem&, ResultCode)>(&CheatAddItem));
    table.Add(static_cast<void (*)(Qorvel::LocalResponse::CheatSetStamina&, ResultCode)>(&CheatAddItem));
    table.Add(&CheatAddAllGem);
    table.Add(&CheatAddAllScroll);
    table.Add(&CheatAddCharacter);
    table.Add(&CheatClearTutorial);
}

} // namespace ReceivePacketHandler
