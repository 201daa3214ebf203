/*
 * Searches the rooms by id from the front and returns the stored row without logging a miss.
 */
#include "data/tables/TableLobbyInfo.h"

#include <algorithm>

QORVEL_TABLE(TableLobbyInfo, 58, "Lobby_Info.json")

const Qorvel::LobbyInfoData* TableLobbyInfo::GetLobbyInfo(int id) const {
    auto it = std::ranges::find(data, id, &Qorvel::LobbyInfoData::Id);
    return it == data.end() ? nullptr : &*it;
}
