#pragma once
// Small helpers the lobby's pages share: feature unlock levels, the lobby HUD and the lobby state of a page that
// comes on top, and the log line of a failed read.

#include "data/enums/DefineEnums.h"


#include <exception>
#include <functional>
#include <string_view>

class Hud_Lobby;

namespace lobby {

// The UnlockLevel of the feature's ContentsUnlockLevel row; a feature without a row never opens.
int UnlockLevel(Define::ContentsUnlockType content);
// The HUD on the HUD stack, or a new one pushed there and set up; none without a UI or template.
Hud_Lobby* FindOrPushHud();
// What every lobby feature page does when it comes on top: its lobby state, the HUD (found or pushed) and the
// HUD's layout of that state.
void EnterLobbyState(Define::LobbyState state);
// Logs the failure of a read ("<what> : <reason>") as an error of the lobby's log.
void LogRejected(std::string_view what, std::exception_ptr failure);
// An OK box showing `text` as given (no string-table look-up); its OK runs onOk.
void ShowOkText(std::string_view text, std::function<void()> onOk = {});

} // namespace lobby
