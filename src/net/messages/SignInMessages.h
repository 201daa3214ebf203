#pragma once
// The request bodies and reply messages of sign-in, game start, lobby entry, the account and rewarded adverts (list:
// SignIn.def).

#include "net/messages/MessageRecords.h"

#define QORVEL_MESSAGE_FILE "net/messages/SignIn.def"
#include "net/messages/MessageExpand.inc"
