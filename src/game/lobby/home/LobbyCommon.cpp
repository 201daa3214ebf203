/*
 * Gives the lobby's pages null-tolerant access to the unlock table, the HUD, the lobby state and a
 * plain OK box. A missing table, UI or box turns a call into a default or a no-op instead of an
 * error. EnterLobbyState builds on FindOrPushHud, so entering a page can create the HUD.
 */
#include "game/lobby/home/LobbyCommon.h"

#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableContentsUnlockLevel.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "state/ClientGlobalData.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <utility>

namespace lobby {

namespace {
const engine::Logger LobbyLog{"lobby"};
}

int UnlockLevel(Define::ContentsUnlockType content) {
    const auto* table = Table::Get<TableContentsUnlockLevel>();
    const Qorvel::ContentsUnlockData* row = table ? table->GetContentsUnlockData(static_cast<int>(content)) : nullptr;
    // INT_MAX keeps a feature without a row locked under a test such as level < unlock.
    return row ? row->UnlockLevel : INT_MAX;
}

Hud_Lobby* FindOrPushHud() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return nullptr;
    }
    if (Hud_Lobby* hud = ui->FindHud<Hud_Lobby>()) {
        return hud;
    }
    Hud_Lobby* hud = ui->PushHud<Hud_Lobby>();
    if (hud) {
        // Only a newly pushed HUD is set up; one that was found keeps its present state.
        hud->Setup();
    }
    return hud;
}

void EnterLobbyState(Define::LobbyState state) {
    if (ClientGlobalData* data = ClientGlobalData::Instance()) {
        // Stored before the refresh, because OnRefreshLobbyState takes no argument that could tell
        // it the new state.
        data->LobbyState = state;
    }
    if (Hud_Lobby* hud = FindOrPushHud()) {
        hud->OnRefreshLobbyState();
    }
}

void LogRejected(std::string_view what, std::exception_ptr failure) {
    std::string reason = "unknown failure";
    try {
        if (failure) {
            // Rethrowing is how the message is got out of an exception_ptr. A null pointer must
            // not be rethrown, hence the test; it and exceptions not derived from std::exception
            // keep "unknown failure".
            std::rethrow_exception(failure);
        }
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
    }
    LobbyLog.Error(fmt::format("{} : {}", what, reason));
}

void ShowOkText(std::string_view text, std::function<void()> onOk) {
    UIManager* ui = UIManager::Instance();
    MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr;
    // Without a box onOk is dropped, so a caller cannot count on it running.
    if (!box) {
        return;
    }
    box->ShowAsync(MessageBoxConfirm::MessageBoxType::Ok, text)
        .Then([onOk = std::move(onOk)](UIBasePopup::MessageBoxResult answer) {
            if (answer == UIBasePopup::MessageBoxResult::Ok && onOk) {
                onOk();
            }
        });
}

} // namespace lobby
