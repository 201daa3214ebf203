/*
 * Defines BattleEntries, the catalogue rows of this list, through MessageFamily.inc.
 */
#include "net/messages/BattleMessages.h"

#define QORVEL_MESSAGE_LIST "net/messages/Battle.def"
#define QORVEL_MESSAGE_ENTRIES BattleEntries
#include "net/messages/MessageFamily.inc"
