#pragma once
// One card of the battle messages' card lists: the card instance and whether it can be used now.

#include "engine/record/RecordInfo.h"
#include "state/records/Skill_UserInfo.h"

struct InGame_SkillcardInfo {
    Qorvel::Skill_UserInfo skillUserInfo;
    bool available_Skill = true;
};
QORVEL_RECORD_DECLARE(InGame_SkillcardInfo)
