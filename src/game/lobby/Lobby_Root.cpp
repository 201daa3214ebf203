/*
 * Fills the home page from the level passed in and the nickname in the client's global state.
 * Setup also starts the loading curtain's fade-out and clears the first-connect flag; a missing
 * singleton or unbound text only skips its own step.
 */
#include "game/lobby/Lobby_Root.h"

#include "app/UIManager.h"
#include "app/scenes/CommonLoadingPopup.h"
#include "state/ClientGlobalData.h"

#include "engine/ui/Text.h"

#include <string>

void Lobby_Root::DescribeBindings(engine::ViewBindings<Lobby_Root>& b) {
    b.Bind(&Lobby_Root::_textNickName, "Profile/TextNickName");
    b.Bind(&Lobby_Root::_textUserLevel, "Profile/TextUserLevel");
}

void Lobby_Root::Setup(int level, bool) {
    UIManager* ui = UIManager::Instance();
    if (CommonLoadingPopup* curtain = ui ? ui->FindOverlay<CommonLoadingPopup>() : nullptr) {
        // On the curtain, so that the fade-out goes with it.
        curtain->StartRoutine("PlayFadeOut", curtain->PlayFadeOut());
    }
    userLevel = level;
    ClientGlobalData* state = ClientGlobalData::Instance();
    if (state) {
        state->isFirstConnect = false; // the first set-up after a game start is over
    }
    const Qorvel::UserInfo* user = state ? state->UserInfo.get() : nullptr;
    if (_textNickName) {
        // Set even without a nickname, so that a reused page does not keep an older text.
        _textNickName->SetText(user && user->NickName ? *user->NickName : std::string());
    }
    if (_textUserLevel) {
        _textUserLevel->SetText(std::to_string(level));
    }
}
