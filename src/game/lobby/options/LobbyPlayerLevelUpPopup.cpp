/*
 * Shows a level-up as two numbers and, on closing, hands the lobby home the level held in the user
 * record, not the one given to Setup. The close button reaches Close through the handler
 * registered in Awake, and Close deals with the home before the base class closes the popup.
 */
#include "game/lobby/options/LobbyPlayerLevelUpPopup.h"

#include "app/UIManager.h"
#include "game/lobby/home/Lobby_Root.h"
#include "state/ClientGlobalData.h"

#include "engine/ui/Text.h"
#include "state/records/UserInfo.h"

#include <string>

void LobbyPlayerLevelUpPopup::DescribeBindings(engine::ViewBindings<LobbyPlayerLevelUpPopup>& b) {
    b.Bind(&LobbyPlayerLevelUpPopup::_beforeTextUserLevel, "Panel/BeforeTextUserLevel");
    b.Bind(&LobbyPlayerLevelUpPopup::_currentTextUserLevel, "Panel/CurrentTextUserLevel");
}

void LobbyPlayerLevelUpPopup::Setup(int level) {
    if (_beforeTextUserLevel) {
        _beforeTextUserLevel->SetText(std::to_string(level - 1));
    }
    if (_currentTextUserLevel) {
        _currentTextUserLevel->SetText(std::to_string(level));
    }
}

void LobbyPlayerLevelUpPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickClose", this, &LobbyPlayerLevelUpPopup::OnClickClose);
}

void LobbyPlayerLevelUpPopup::Close() {
    if (UIManager* ui = UIManager::Instance()) {
        Lobby_Root* home = ui->Find<Lobby_Root>();
        if (!home) {
            home = ui->Push<Lobby_Root>();
        }
        if (home) {
            const bool isLevelChange = ui->GetTop_StackNormal() == home;
            const ClientGlobalData* data = ClientGlobalData::Instance();
            // Without client data or a user record the home is set up with level 0.
            const int level = data && data->UserInfo ? data->UserInfo->GetUserLevel() : 0;
            home->Setup(level, isLevelChange);
        }
    }
    UIBasePopup::Close();
}
