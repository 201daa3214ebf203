#pragma once
// The level-up popup (view template "Lobby_PlayerLevelUp_Popup"): one step, from the level before to the new one.
// Closing it sets the lobby home up again for the player's level, which is what refreshes the home after a rise.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

namespace engine {
class Text;
} // namespace engine

class LobbyPlayerLevelUpPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Lobby_PlayerLevelUp_Popup"};

    LobbyPlayerLevelUpPopup() = default;
    LobbyPlayerLevelUpPopup(const LobbyPlayerLevelUpPopup& other) : UIBasePopup(other) {}

    static void DescribeBindings(engine::ViewBindings<LobbyPlayerLevelUpPopup>& b);

    // Shows level - 1 and level in decimal, also when several levels were gained at once.
    void Setup(int level);
    // Finds the lobby home on the page stack (or pushes it), sets it up with the player's level and whether it
    // is the top page, then closes as any popup does.
    void Close() override;
    void OnClickClose() { Close(); }

    engine::Text* BeforeTextUserLevel() const { return _beforeTextUserLevel; }
    engine::Text* CurrentTextUserLevel() const { return _currentTextUserLevel; }

protected:
    void Awake() override;

private:
    engine::Text* _beforeTextUserLevel = nullptr;
    engine::Text* _currentTextUserLevel = nullptr;
};
