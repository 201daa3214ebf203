#pragma once
// The request bodies and reply messages of the lobby features (list: Lobby.def).

#include "net/messages/MessageRecords.h"

#define QORVEL_MESSAGE_FILE "net/messages/Lobby.def"
#include "net/messages/MessageExpand.inc"
