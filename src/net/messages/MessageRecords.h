#pragma once
// Everything the message lists name: the envelope, the records they carry and the enumerations.

#include "net/ResponseHeader.h"
#include "net/messages/InGame_SkillcardInfo.h"
#include "net/messages/MessageTypes.h"

#include "data/ItemForm.h"
#include "data/enums/GameEnums.h"
#include "data/rows/RewardProbData.h"
#include "data/terms/ChapterTerms.h"
#include "data/terms/EnemyBehaviour.h"
#include "data/terms/EventTerms.h"
#include "data/terms/SkillTerms.h"
#include "engine/record/DateTime.h"
#include "engine/record/OrderedMap.h"
#include "engine/record/Record.h"
#include "state/records/AccountInfo.h"
#include "state/records/BuffInfo.h"
#include "state/records/ChapterInfo.h"
#include "state/records/FriendlyGameRoom.h"
#include "state/records/InGameInfo.h"
#include "state/records/IngamePlayer.h"
#include "state/records/ItemResult.h"
#include "state/records/MultiplayGameInfo.h"
#include "state/records/MultiplayUser.h"
#include "state/records/Skill_UserInfo.h"
#include "state/records/UserAdInfo.h"
#include "state/records/UserBattlePass.h"
#include "state/records/UserCharacter.h"
#include "state/records/UserCraft.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserInfo.h"
#include "state/records/UserInstanceBuffInfo.h"
#include "state/records/UserItem.h"
#include "state/records/UserMail.h"
#include "state/records/UserMission.h"
#include "state/records/UserToken.h"
#include "state/records/UserTutorial.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
