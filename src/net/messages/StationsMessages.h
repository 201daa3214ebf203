#pragma once
// The request bodies and reply messages of the stage stations (list: Stations.def).

#include "net/messages/MessageRecords.h"

#define QORVEL_MESSAGE_FILE "net/messages/Stations.def"
#include "net/messages/MessageExpand.inc"
