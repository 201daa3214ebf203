/*
 * Forwards lobby HUD requests to the std::function hooks held in one shared store.
 */
#include "game/lobby/hud/LobbyHudCalls.h"

#include <utility>

namespace lobbyhud {

namespace {
// Built on first use, so SetHooks works during static initialization too; it replaces the whole
// set at once.
Hooks& Current() {
    static Hooks hooks;
    return hooks;
}
} // namespace

void SetHooks(Hooks hooks) {
    Current() = std::move(hooks);
}

void ShowForLobbyState() {
    if (Current().ShowForLobbyState) {
        Current().ShowForLobbyState();
    }
}

void UpdateCurrency() {
    if (Current().UpdateCurrency) {
        Current().UpdateCurrency();
    }
}

void SetAlert() {
    if (Current().SetAlert) {
        Current().SetAlert();
    }
}

} // namespace lobbyhud
