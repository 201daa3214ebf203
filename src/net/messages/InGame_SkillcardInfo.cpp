/*
 * Defines the record description declared in the header, listing both fields.
 */
#include "net/messages/InGame_SkillcardInfo.h"

#include "engine/record/Record.h"

QORVEL_RECORD(InGame_SkillcardInfo, QORVEL_FIELD(skillUserInfo), QORVEL_FIELD(available_Skill))
