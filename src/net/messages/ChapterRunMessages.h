#pragma once
// The request bodies and reply messages of the chapter run (list: ChapterRun.def).

#include "net/messages/MessageRecords.h"

#define QORVEL_MESSAGE_FILE "net/messages/ChapterRun.def"
#include "net/messages/MessageExpand.inc"
