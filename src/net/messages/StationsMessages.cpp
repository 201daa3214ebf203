/*
 * Hands Stations.def and the entry name StationsEntries to the shared MessageFamily.inc.
 */
#include "net/messages/StationsMessages.h"

#define QORVEL_MESSAGE_LIST "net/messages/Stations.def"
#define QORVEL_MESSAGE_ENTRIES StationsEntries
#include "net/messages/MessageFamily.inc"
