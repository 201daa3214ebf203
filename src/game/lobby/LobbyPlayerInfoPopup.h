#pragma once
// The player info popup (view template "Lobby_PlayerInfo_Popup"). Not drawn yet: Setup only counts its calls.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

class LobbyPlayerInfoPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Lobby_PlayerInfo_Popup"};

    LobbyPlayerInfoPopup() = default;
    LobbyPlayerInfoPopup(const LobbyPlayerInfoPopup& other) : UIBasePopup(other) {}

    void Setup();

    int SetupCount = 0;
};
