#pragma once
// The request bodies and reply messages of multiplayer and friendly play (list: Multiplayer.def).

#include "net/messages/MessageRecords.h"

#define QORVEL_MESSAGE_FILE "net/messages/Multiplayer.def"
#include "net/messages/MessageExpand.inc"
