#pragma once
// The lobby's top bar on the HUD stack (view template "Hud_Lobby"): gold, total cash and stamina of the player.
// Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

namespace engine {
class Text;
} // namespace engine

class Hud_Lobby : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Hud_Lobby"};

    Hud_Lobby() = default;
    Hud_Lobby(const Hud_Lobby& other) : UIBasePage(other) {}
    static void DescribeBindings(engine::ViewBindings<Hud_Lobby>& b);

    // Gold and total cash from the player state, then the stamina display again; nothing without a player.
    void UpdateCurrency();

    engine::Text* _textGold = nullptr;
    engine::Text* _textCash = nullptr;
    engine::Text* _textStamina = nullptr;
};

// Registers "Hud_Lobby" with the template readers (idempotent).
void RegisterHudLobbyView();
