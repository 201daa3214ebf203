#pragma once
// The lobby options popup (view template "Lobby_Option_Popup"). Its panels are not drawn yet: Setup only counts
// its calls.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

class LobbyOptionPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Lobby_Option_Popup"};

    LobbyOptionPopup() = default;
    LobbyOptionPopup(const LobbyOptionPopup& other) : UIBasePopup(other) {}

    void Setup();

    int SetupCount = 0;
};
