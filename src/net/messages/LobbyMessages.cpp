/*
 * Defines LobbyEntries, the catalogue rows of this list, through MessageFamily.inc.
 */
#include "net/messages/LobbyMessages.h"

#define QORVEL_MESSAGE_LIST "net/messages/Lobby.def"
#define QORVEL_MESSAGE_ENTRIES LobbyEntries
#include "net/messages/MessageFamily.inc"
