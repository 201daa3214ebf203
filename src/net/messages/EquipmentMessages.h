#pragma once
// The request bodies and reply messages of equipment, crafting and characters (list: Equipment.def).

#include "net/messages/MessageRecords.h"

#define QORVEL_MESSAGE_FILE "net/messages/Equipment.def"
#include "net/messages/MessageExpand.inc"
