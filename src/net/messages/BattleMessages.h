#pragma once
// The request bodies and reply messages of one battle (list: Battle.def).

#include "net/messages/MessageRecords.h"

#define QORVEL_MESSAGE_FILE "net/messages/Battle.def"
#include "net/messages/MessageExpand.inc"
