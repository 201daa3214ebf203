/*
 * Carries the player from a successful game-start reply into the lobby and refreshes the lobby on
 * later replies. GameStart stores the profile and clock and launches GameStartChain, which loads
 * the remaining data one request at a time before it changes scene. MoveLobby swaps in a newer
 * profile, makes sure the lobby page exists and announces a level-up. All of them meet in
 * ClientGlobalData, whose profile must be in place before the steps that follow. A failed
 * AuthRefresh leads back to the intro.
 */
#include "game/startup/GameStartHandlers.h"

#include "app/UIManager.h"
#include "app/scenes/UISceneLoader.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/PopupMessage.h"
#include "data/Table.h"
#include "data/tables/TableUserLevel.h"
#include "game/lobby/options/LobbyPlayerLevelUpPopup.h"
#include "game/lobby/home/Lobby_Root.h"
#include "game/multi/MultiPlayManager.h"
#include "game/startup/platform/AD.h"
#include "net/NetworkManager.h"
#include "net/NetworkManagerChecks.h"
#include "net/messages/EquipmentMessages.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/MultiplayerMessages.h"
#include "net/messages/Paths.h"
#include "net/messages/SignInMessages.h"
#include "state/ClientGlobalData.h"
#include "ui/SoundManager.h"
#include "ui/TimeManager.h"

#include "engine/Log.h"
#include "engine/Settings.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ReceivePacketHandler {

namespace {

using Qorvel::ProtocolEnum::ResultCode;

const engine::Logger GameStartLog{"net"};

// Looked up for each request instead of being held across a wait. If the manager has gone by then,
// the throw ends the chain and is logged by its Catch.
NetworkManager& Network() {
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        throw std::runtime_error("no network manager");
    }
    return *network;
}

// An exception_ptr cannot be read directly, so it is rethrown to reach its text. `fault` must not
// be null, as std::rethrow_exception requires.
std::string FaultText(const std::exception_ptr& fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown failure";
    }
}

// "SetBGM_" and "SetFX_" + user id: 1 (also when absent) plays, anything else mutes.
void ApplySoundSettings() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    const std::int64_t userId = state ? state->UserId() : -1;
    const engine::Settings& settings = engine::Settings::Current();
    // For user 42 the key is "SetBGM_42"; a stored 0 differs from 1 and mutes. Without client
    // state the id is -1.
    const bool muteMusic = settings.GetInt(fmt::format("SetBGM_{}", userId), 1) != 1;
    const bool muteEffects = settings.GetInt(fmt::format("SetFX_{}", userId), 1) != 1;
    if (BackgroundMusic* music = BackgroundMusic::Instance()) {
        music->SetMute(muteMusic);
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->MuteFxSound(muteEffects);
    }
}

// The client state for a successful reply that carries the player's profile, else null. Everything after
// reads the profile, so a reply without one (or with one that did not read) starts nothing: it is logged and
// shown as a refused reply is, so the player is not left waiting on the title page.
ClientGlobalData* StateForProfileReply(std::string_view replyId, ResultCode code, bool hasProfile) {
    // Neither a refused reply nor a missing client state is reported from here; only the missing
    // profile is.
    if (code != ResultCode::Success) {
        return nullptr;
    }
    ClientGlobalData* state = ClientGlobalData::Instance();
    if (state && !hasProfile) {
        const std::string text = fmt::format("{}: the reply carries no UserInfo", replyId);
        GameStartLog.Error(text);
        PopupMessage::Show(fmt::format("ErrorId : {}, the reply carries no UserInfo", replyId));
        return nullptr;
    }
    return state;
}

} // namespace

engine::Task<void> AuthRefresh(Qorvel::LocalResponse::AuthRefresh&, ResultCode code) {
    if (code == ResultCode::Success) {
        GameStartLog.Info("AuthRefresh Success!!");
        co_return;
    }
    if (UIManager* ui = UIManager::Instance()) {
        if (MessageBoxConfirm* box = ui->PushPopup<MessageBoxConfirm>()) {
            // Awaited, so the scene changes only after the box is answered. Without a UI manager
            // or a box the intro follows directly.
            co_await box->ShowAsync(MessageBoxConfirm::MessageBoxType::Ok, "재인증 실패!.");
        }
    }
    co_await UISceneLoader::MoveToIntro();
}

void GameStart(Qorvel::LocalResponse::GameStart& message, ResultCode code) {
    ClientGlobalData* state =
        StateForProfileReply(Qorvel::LocalResponse::GameStart::ClassId, code, message.UserInfo.has_value());
    if (!state) {
        return;
    }
    // Moves the profile out of the reply, so message.UserInfo must not be read after this. A new
    // object is made, and holders of the earlier pointer keep the earlier profile.
    state->UserInfo = std::make_shared<Qorvel::UserInfo>(std::move(*message.UserInfo));
    state->isFirstConnect = true;
    // The clock is set from the reply before LastLogLoginTime takes the current time below.
    TimeManager::SetUTCStandard(TimeManager::ToUTCTime(message.serverTime));
    AD::Load();
    state->CreateMission();
    state->LastLogLoginTime = TimeManager::GetCurrentDateTime();
    if (NetworkManager* network = NetworkManager::Instance()) {
        NetworkManagerChecks::CheckMaintenance(*network);
    }
    // Not awaited: GameStart returns while the chain is still waiting for replies, which is why
    // the chain takes nothing from `message`. An exception ends up in this log entry, and the move
    // to the lobby does not happen.
    GameStartChain().Catch(
        [](std::exception_ptr fault) { GameStartLog.Error("GameStart: the chain stopped: " + FaultText(fault)); });
}

// Each request is sent only after the one before it has completed. The returned values are dropped
// here, so a reply's content does not steer the chain; an exception stops it.
engine::Task<void> GameStartChain() {
    namespace Reply = Qorvel::LocalResponse;
    (void)co_await Network().RequestGetPromise<Reply::UserMailList>(Qorvel::Paths::MailGet);
    (void)co_await Network().RequestGetPromise<Reply::Missions>(Qorvel::Paths::Mission);
    (void)co_await Network().RequestPromise<Reply::MultiplaySeasonInfo>(Qorvel::Paths::MultiplaySeasonInfo);
    (void)co_await Network().RequestPromise<Reply::GetCraftList>(Qorvel::Paths::GetCraftList);
    (void)co_await Network().RequestPromise<Reply::BattlePassRefresh>(Qorvel::Paths::BattlePassRefresh);
    ApplySoundSettings();
    co_await UISceneLoader::MoveToLobby();
}

void MoveLobby(Qorvel::LocalResponse::MoveLobby& message, ResultCode code) {
    ClientGlobalData* state =
        StateForProfileReply(Qorvel::LocalResponse::MoveLobby::ClassId, code, message.UserInfo.has_value());
    if (!state) {
        return;
    }
    const TableUserLevel* levels = Table::Get<TableUserLevel>();
    // Worked out from the reply's experience, and read before the profile is moved away below.
    const int newLevel = levels ? levels->GetUserLevel(message.UserInfo->Exp) : 0;
    // Without a profile held so far there is nothing to compare with: no level-up.
    int level = state->UserInfo ? state->UserInfo->GetUserLevel() : newLevel;
    // A one-time mark for a level-up the held profile may already include. With 8 held and 8 new,
    // lowering the level to 7 makes the comparison at the end show the popup.
    if (state->isLevelUp) {
        state->isLevelUp = false;
        --level;
    }
    // The earlier level has to be taken before this line, which replaces the profile it came from.
    state->UserInfo = std::make_shared<Qorvel::UserInfo>(std::move(*message.UserInfo));
    if (NetworkManager* network = NetworkManager::Instance()) {
        // Sent before the state check, so the mail is requested even when the lobby is not opened.
        network->RequestGet(Qorvel::Paths::MailGet);
    }
    // The new profile stays stored when this stops the move.
    if (state->UserInfo->State != Define::UserState::IsLobby) {
        GameStartLog.Error("Wrong State");
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    Lobby_Root* lobby = ui->Find<Lobby_Root>();
    // An open lobby page is reused, so repeated replies do not stack pages.
    if (!lobby) {
        lobby = ui->Push<Lobby_Root>();
    }
    if (lobby) {
        // Gets the earlier level, not the new one.
        lobby->Setup(level, false);
    }
    state->LobbyState = Define::LobbyState::Lobby;
    // Multiplayer state is reset only if a game's info is still held; the season info is then
    // requested again.
    if (MultiPlayManager* race = MultiPlayManager::Instance(); race && race->CurrentMultiGameInfo) {
        race->ResetMultiMode();
        if (NetworkManager* network = NetworkManager::Instance()) {
            network->Request(Qorvel::Paths::MultiplaySeasonInfo, {}, {}, true);
        }
    }
    // Comes after the lobby's Setup, so the popup is pushed once the page is in place. A jump from
    // 5 to 8 opens a single popup, for 8.
    if (level < newLevel) {
        if (LobbyPlayerLevelUpPopup* popup = ui->PushPopup<LobbyPlayerLevelUpPopup>()) {
            popup->Setup(newLevel);
        }
    }
}

// The table accepts both forms used here: the coroutine AuthRefresh and the plain functions.
void RegisterGameStartHandlers(HandlerTable& table) {
    table.Add(&AuthRefresh);
    table.Add(&GameStart);
    table.Add(&MoveLobby);
}

} // namespace ReceivePacketHandler
