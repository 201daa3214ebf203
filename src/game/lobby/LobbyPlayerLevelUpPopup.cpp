/*
 * Shows a level-up as two numbers worked out from the new level alone.
 */
#include "game/lobby/LobbyPlayerLevelUpPopup.h"

#include "engine/ui/Text.h"

#include <string>

void LobbyPlayerLevelUpPopup::DescribeBindings(engine::ViewBindings<LobbyPlayerLevelUpPopup>& b) {
    b.Bind(&LobbyPlayerLevelUpPopup::_beforeTextUserLevel, "Panel/BeforeTextUserLevel");
    b.Bind(&LobbyPlayerLevelUpPopup::_currentTextUserLevel, "Panel/CurrentTextUserLevel");
}

void LobbyPlayerLevelUpPopup::Setup(int level) {
    if (_beforeTextUserLevel) {
        // Takes the gain to be one level: Setup(10) shows 9 and 10, whatever the level was before.
        _beforeTextUserLevel->SetText(std::to_string(level - 1));
    }
    if (_currentTextUserLevel) {
        _currentTextUserLevel->SetText(std::to_string(level));
    }
}
