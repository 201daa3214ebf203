/*
 * Hands SignIn.def and the entry name SignInEntries to the shared MessageFamily.inc.
 */
#include "net/messages/SignInMessages.h"

#define QORVEL_MESSAGE_LIST "net/messages/SignIn.def"
#define QORVEL_MESSAGE_ENTRIES SignInEntries
#include "net/messages/MessageFamily.inc"
