/*
 * Hands Notices.def and the entry name NoticesEntries to the shared MessageFamily.inc.
 */
#include "net/messages/NoticesMessages.h"

#define QORVEL_MESSAGE_LIST "net/messages/Notices.def"
#define QORVEL_MESSAGE_ENTRIES NoticesEntries
#include "net/messages/MessageFamily.inc"
