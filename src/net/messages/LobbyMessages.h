#pragma once
// The request bodies and reply messages of the lobby features (list: Lobby.def).

#include "net/ResponseHeader.h"

#include "engine/record/Record.h"
#include "state/records/ItemResult.h"
#include "state/records/UserBattlePass.h"
#include "state/records/UserMail.h"
#include "state/records/UserMission.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#define QORVEL_MESSAGE_FILE "net/messages/Lobby.def"
#include "net/messages/MessageExpand.inc"
