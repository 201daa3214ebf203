/*
 * Declares the battle message types by expanding Battle.def through MessageExpand.inc, once the
 * records and enumerations they use are included.
 */
#pragma once
// The request bodies and reply messages of one battle (list: Battle.def).

#include "net/ResponseHeader.h"
#include "net/messages/InGame_SkillcardInfo.h"
#include "net/messages/MessageTypes.h"

#include "data/enums/DefineEnums.h"
#include "data/enums/QorvelEnums.h"
#include "data/terms/EnemyBehaviour.h"
#include "data/terms/SkillTerms.h"
#include "engine/record/OrderedMap.h"
#include "engine/record/Record.h"
#include "state/records/BuffInfo.h"
#include "state/records/ChapterInfo.h"
#include "state/records/IngamePlayer.h"
#include "state/records/Skill_UserInfo.h"
#include "state/records/UserInstanceBuffInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Selects the list for the include that follows, so it must stand before it and after the headers
// above.
#define QORVEL_MESSAGE_FILE "net/messages/Battle.def"
#include "net/messages/MessageExpand.inc"
