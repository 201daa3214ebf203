#pragma once
// The request bodies and reply messages of pushed notices, developer requests of the run and declared-only classes
// (list: Notices.def).

#include "net/messages/MessageRecords.h"

#define QORVEL_MESSAGE_FILE "net/messages/Notices.def"
#include "net/messages/MessageExpand.inc"
