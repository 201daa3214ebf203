#pragma once
// The request bodies and reply messages of the stage stations (list: Stations.def).

#include "net/ResponseHeader.h"
#include "net/messages/MessageTypes.h"

#include "data/enums/QorvelEnums.h"
#include "data/rows/RewardProbData.h"
#include "data/terms/EventTerms.h"
#include "engine/record/OrderedMap.h"
#include "engine/record/Record.h"
#include "state/records/ChapterInfo.h"
#include "state/records/Skill_UserInfo.h"
#include "state/records/UserInstanceBuffInfo.h"

#include <cstdint>
#include <string>
#include <vector>

#define QORVEL_MESSAGE_FILE "net/messages/Stations.def"
#include "net/messages/MessageExpand.inc"
