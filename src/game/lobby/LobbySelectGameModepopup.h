#pragma once
// The play-mode popup (view template "Lobby_SelectGameMode_Popup"). Its set-up is a routine that the opener
// starts; it does not draw the two modes yet, only counts its runs.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "engine/Routine.h"

class LobbySelectGameModepopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Lobby_SelectGameMode_Popup"};

    LobbySelectGameModepopup() = default;
    LobbySelectGameModepopup(const LobbySelectGameModepopup& other) : UIBasePopup(other) {}

    engine::Routine Setup();

    int SetupCount = 0;
};
