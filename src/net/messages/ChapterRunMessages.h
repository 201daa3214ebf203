/*
 * Declares the chapter run's message types by expanding ChapterRun.def through MessageExpand.inc,
 * once the rows, terms and records they use are included.
 */
#pragma once
// The request bodies and reply messages of the chapter run (list: ChapterRun.def).

#include "net/ResponseHeader.h"
#include "net/messages/MessageTypes.h"

#include "data/enums/DefineEnums.h"
#include "data/enums/QorvelEnums.h"
#include "data/rows/RewardProbData.h"
#include "data/terms/ChapterTerms.h"
#include "engine/record/DateTime.h"
#include "engine/record/OrderedMap.h"
#include "engine/record/Record.h"
#include "state/records/ChapterInfo.h"
#include "state/records/ItemResult.h"
#include "state/records/Skill_UserInfo.h"
#include "state/records/UserCharacter.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserInstanceBuffInfo.h"
#include "state/records/UserItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Selects the list for the include that follows; a type newly named in the list needs its header
// above this point.
#define QORVEL_MESSAGE_FILE "net/messages/ChapterRun.def"
#include "net/messages/MessageExpand.inc"
