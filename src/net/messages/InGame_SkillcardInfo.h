#pragma once
// One card of the battle messages' card lists: the card instance and whether it can be used now.

#include "engine/record/Record.h"
#include "state/records/Skill_UserInfo.h"

struct InGame_SkillcardInfo {
    Qorvel::Skill_UserInfo skillUserInfo;
    bool available_Skill = true;
};
QORVEL_RECORD(InGame_SkillcardInfo, QORVEL_FIELD(skillUserInfo), QORVEL_FIELD(available_Skill))
