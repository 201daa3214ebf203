/*
 * Records the configuration calls and keeps two switches, active and debug log, in one
 * process-wide state that the getters read back. No script is taken here, so the calls take effect
 * at once and cannot be made to fail.
 */
#include "platform/PlayGames.h"

namespace platform {
namespace {

struct State {
    ScriptBook Book;
    bool Active = false;
    bool DebugLog = false;
};

State& S() {
    static State state;
    return state;
}

} // namespace

ScriptBook& PlayGames::Book() {
    return S().Book;
}

void PlayGames::InitializeInstance(PlayGamesConfiguration configuration) {
    // The configuration survives only as this recorded word; it is not kept in the state.
    Book().Record("InitializeInstance", {configuration.RequestServerAuthCode ? "serverAuthCode" : "noServerAuthCode"});
}

void PlayGames::SetDebugLogEnabled(bool enabled) {
    Book().Record("SetDebugLogEnabled", {enabled ? "true" : "false"});
    S().DebugLog = enabled;
}

void PlayGames::Activate() {
    Book().Record("Activate");
    S().Active = true;
}

bool PlayGames::IsActive() {
    return S().Active;
}

bool PlayGames::DebugLogEnabled() {
    return S().DebugLog;
}

void PlayGames::ResetForTest() {
    S() = State{};
}

} // namespace platform
