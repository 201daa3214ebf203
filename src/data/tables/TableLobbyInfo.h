#pragma once
// The lobby rooms with their names and unlock levels ("Lobby_Info.json").

#include "data/BaseTable.h"
#include "data/rows/LobbyData.h"

class TableLobbyInfo final : public BaseTable<Qorvel::LobbyInfoData> {
public:
    // The first row whose Id is `id`; null when none is.
    const Qorvel::LobbyInfoData* GetLobbyInfo(int id) const;
};
