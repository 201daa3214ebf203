/*
 * Applies the replies to the cheat requests to the client's state and then brings the views that
 * show it up to date. Each handler that changes something leaves the state alone unless the code
 * is Success, and writes the state before it sets up a view, because the views are given no data
 * of their own from the reply except the badge count. RegisterCheatHandlers ties message types to
 * handlers and has to run before any of them can be reached through the table.
 */
#include "game/devconsole/CheatMessages.h"

#include "app/UIManager.h"
#include "game/cards/Hud_Battle.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "game/multi/MultiModeChapter.h"
#include "game/run/Chapter_Root.h"
#include "game/run/RewardListPopup.h"
#include "game/run/SingleMode_Root.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "net/MessageRegistry.h"
#include "net/messages/NoticesMessages.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/RewardRules.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <utility>

// The field tables. The classes are registered by RegisterCheatHandlers, not from static initialisers: the game
// library is not linked whole, so an initialiser here could be dropped with its object.
#define QORVEL_MESSAGE_TABLES
// The header expands the same list without QORVEL_MESSAGE_TABLES to get the message types; with it
// defined, the expansion gives their field tables. Both come from one list, so a message is
// described in a single place.
#define QORVEL_MESSAGE_FILE "game/devconsole/CheatMessages.def"
#include "net/messages/MessageExpand.inc"
#undef QORVEL_MESSAGE_TABLES

namespace ReceivePacketHandler {
namespace {

using Qorvel::ProtocolEnum::ResultCode;

// The reward is booked before the HUD is asked to update; with no lobby HUD present, the booking
// still happens.
void ApplyAndShowCurrency(const Qorvel::ItemResult& reward) {
    util::UpdateReward(reward);
    if (UIManager* ui = UIManager::Instance()) {
        if (Hud_Lobby* hud = ui->FindHud<Hud_Lobby>()) {
            hud->UpdateCurrency();
        }
    }
}

// The pointer is borrowed from the global state, which keeps ownership, so callers use it at once
// and don't store it. It is null when there is no state or no profile.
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

// An overload picked by its message type: the stamina reply also carries its result as a Reward,
// so it takes the same route as an added item.
void CheatAddItem(Qorvel::LocalResponse::CheatSetStamina& message, ResultCode code) {
    if (code == ResultCode::Success) {
        ApplyAndShowCurrency(message.Reward);
    }
}

// Unlike an added item, this books the reward without touching the HUD.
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
        // The reply's list replaces the old one rather than being merged into it, so characters
        // absent from the reply disappear from the profile. The message's list is moved from and
        // must not be read afterwards.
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
    // Does not depend on the profile: the UI's tutorial is cleared even when there was no list to
    // replace.
    if (UIManager* ui = UIManager::Instance()) {
        ui->ClearTutorial();
    }
}

void CheatAddBadge(Qorvel::LocalResponse::CheatAddBadge& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    Hud_Battle* bar = ui ? ui->FindHud<Hud_Battle>() : nullptr;
    ClientGlobalData* state = ClientGlobalData::Instance();
    // The bar is required as well as the run, so without it the run's badge count stays unchanged
    // too.
    if (!bar || !state || !state->InGameInfo) {
        return;
    }
    // totalValue is the new sum, not the gain: with 30 badges and a reply of 50, the run holds 50,
    // not 80. The bar is then given the value read back from the run, so this has to come first.
    state->InGameInfo->SetIngameBadge(message.totalValue);
    bar->SetBadge(state->InGameInfo->IngameBadge, true);
}

namespace {

// Uses Find alone, so a map that isn't open is not pushed; CheatDirectBoss does push one.
void SetUpOpenChapterMap() {
    if (UIManager* ui = UIManager::Instance()) {
        if (Chapter_Root* map = ui->Find<Chapter_Root>()) {
            map->Setup(false);
        }
    }
}

} // namespace

void ClearStageCheat(Qorvel::LocalResponse::ClearStageCheat& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    ClientGlobalData* state = ClientGlobalData::Instance();
    // The run may have ended while the request waited: there is no chapter left to change.
    if (!state || !state->InGameInfo || !state->InGameInfo->ChapterInfo) {
        engine::Log::Error("Wrong State");
        return;
    }
    state->InGameInfo->ChapterInfo->ClearList = std::move(message.clearList);
    state->InGameInfo->ChapterInfo->CurrentStageID = message.currentStageID;
    SetUpOpenChapterMap();
}

void ChangeStage(Qorvel::LocalResponse::ChangeStage& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    ClientGlobalData* state = ClientGlobalData::Instance();
    // An existing chapter isn't required here, unlike in ClearStageCheat, because the reply brings
    // a whole one.
    if (!state || !state->InGameInfo) {
        engine::Log::Error("Wrong State");
        return;
    }
    state->InGameInfo->ChapterInfo = std::move(message.ChapterInfo);
    // Both pages are set up after the new chapter is stored, and each is skipped on its own if it
    // isn't open.
    SetUpOpenChapterMap();
    if (UIManager* ui = UIManager::Instance()) {
        if (SingleMode_Root* page = ui->Find<SingleMode_Root>()) {
            page->Setup();
        }
    }
}

void CheatDirectBoss(Qorvel::LocalResponse::CheatDirectBoss& message, ResultCode code) {
    if (code != ResultCode::Success) {
        return;
    }
    ClientGlobalData* state = ClientGlobalData::Instance();
    UIManager* ui = UIManager::Instance();
    // Tested before anything is changed, so a missing UI leaves the old run in place.
    if (!state || !ui) {
        return;
    }
    // A reply without a run would leave the client with none to set the map up from.
    if (!message.InGameInfo) {
        engine::Log::Error("Wrong State");
        return;
    }
    // A new object is made instead of overwriting the old one, so a holder of the former shared
    // pointer keeps the former run. The reply's run is moved from and must not be read below.
    state->InGameInfo = std::make_shared<Qorvel::InGameInfo>(std::move(*message.InGameInfo));
    if (auto* rewards = ui->FindPopup<RewardListPopup>()) {
        rewards->Close();
    }
    if (auto* rest = ui->FindPopup<RestPopup>()) {
        // By the time of this refresh the state already holds the new run.
        rest->RefreshUI();
        rest->Close();
    }
    if (auto* event = ui->FindPopup<EventPopup>()) {
        event->Close();
    }
    if (auto* cook = ui->FindPopup<CookPopup>()) {
        cook->Close();
    }
    const Qorvel::UserInfo* profile = Profile();
    // The map is chosen by two values: the profile must say the user is in a chapter, and the new
    // run's type then picks the single or multi map. A missing profile counts as not in a chapter.
    const bool inChapter = profile && profile->State == Define::UserState::IsChapter;
    const Define::GameType type = state->InGameInfo->GameType;
    if (inChapter && type == Define::GameType::Single) {
        Chapter_Root* map = ui->Find<Chapter_Root>();
        if (map) {
            // A map that is found may be hidden, so its object is activated before Setup;
            // otherwise a new one is pushed.
            map->Owner()->SetActive(true);
        } else {
            map = ui->Push<Chapter_Root>();
        }
        if (map) {
            map->Setup(false);
        }
    } else if (inChapter && type == Define::GameType::Multi) {
        MultiModeChapter* map = ui->Find<MultiModeChapter>();
        if (!map) {
            map = ui->Push<MultiModeChapter>();
        }
        if (map) {
            map->Setup(false);
        }
    } else {
        // Reached after the run was replaced and the popups closed; neither is undone, there is
        // just no map to show.
        engine::Log::Error("Wrong State");
    }
}

void RegisterCheatHandlers(HandlerTable& table) {
    // Requests and replies are separate classes and are listed separately, so adding a cheat may
    // need an entry for each.
    Qorvel::MessageRegistry::Register<
        Qorvel::CheatAddItem, Qorvel::CheatSetStamina, Qorvel::CheatAddAllGem, Qorvel::CheatAddAllScroll,
        Qorvel::CheatAddCharacter, Qorvel::CheatClearTutorial, Qorvel::LocalResponse::CheatAddItem,
        Qorvel::LocalResponse::CheatSetStamina, Qorvel::LocalResponse::CheatAddAllGem,
        Qorvel::LocalResponse::CheatAddAllScroll, Qorvel::LocalResponse::CheatAddCharacter,
        Qorvel::LocalResponse::CheatClearTutorial, Qorvel::CheatAddCardDraw, Qorvel::CheatAddCardDeck,
        Qorvel::CheatSetHp, Qorvel::CheatAddBadge, Qorvel::CheatDirectBoss, Qorvel::LocalResponse::CheatAddBadge,
        Qorvel::LocalResponse::CheatDirectBoss, Qorvel::LocalResponse::ClearStageCheat,
        Qorvel::LocalResponse::CheatSetHp>();
    // CheatAddItem is overloaded, so its bare address names no single function; the cast picks one
    // by message type. The handlers below have one signature each and need no cast. The plus
    // before the last entry's lambda likewise turns it into a plain function pointer.
    table.Add(static_cast<void (*)(Qorvel::LocalResponse::CheatAddItem&, ResultCode)>(&CheatAddItem));
    table.Add(static_cast<void (*)(Qorvel::LocalResponse::CheatSetStamina&, ResultCode)>(&CheatAddItem));
    table.Add(&CheatAddAllGem);
    table.Add(&CheatAddAllScroll);
    table.Add(&CheatAddCharacter);
    table.Add(&CheatClearTutorial);
    table.Add(&CheatAddBadge);
    table.Add(&ClearStageCheat);
    table.Add(&ChangeStage);
    table.Add(&CheatDirectBoss);
    // The changed combatant's new hit points: the battle's own replies redraw it, so nothing more is done here.
    table.Add(+[](Qorvel::LocalResponse::CheatSetHp&, ResultCode) {});
}

} // namespace ReceivePacketHandler
