#pragma once
// The request bodies and reply messages of multiplayer and friendly play (list: Multiplayer.def).

#include "net/ResponseHeader.h"

#include "data/enums/GlobalEnums.h"
#include "engine/record/Record.h"
#include "state/records/FriendlyGameRoom.h"
#include "state/records/ItemResult.h"
#include "state/records/MultiplayGameInfo.h"
#include "state/records/MultiplayUser.h"
#include "state/records/UserEquipment.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#define QORVEL_MESSAGE_FILE "net/messages/Multiplayer.def"
#include "net/messages/MessageExpand.inc"
