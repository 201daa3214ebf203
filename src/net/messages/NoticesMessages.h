#pragma once
// The request bodies and reply messages of pushed notices, developer requests of the run and declared-only classes
// (list: Notices.def).

#include "net/ResponseHeader.h"
#include "net/messages/MessageTypes.h"

#include "data/enums/QorvelEnums.h"
#include "engine/record/DateTime.h"
#include "engine/record/OrderedMap.h"
#include "engine/record/Record.h"
#include "state/records/AccountInfo.h"
#include "state/records/ChapterInfo.h"
#include "state/records/FriendlyGameRoom.h"
#include "state/records/UserInstanceBuffInfo.h"

#include <cstdint>
#include <string>
#include <vector>

#define QORVEL_MESSAGE_FILE "net/messages/Notices.def"
#include "net/messages/MessageExpand.inc"
