/*
 * Hands Multiplayer.def and the entry name MultiplayerEntries to the shared MessageFamily.inc.
 */
#include "net/messages/MultiplayerMessages.h"

#define QORVEL_MESSAGE_LIST "net/messages/Multiplayer.def"
#define QORVEL_MESSAGE_ENTRIES MultiplayerEntries
#include "net/messages/MessageFamily.inc"
