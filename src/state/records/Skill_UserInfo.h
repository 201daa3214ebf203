#pragma once
// One card of a run deck (also of battle piles and card rewards) as the server sends it.

#include "engine/record/RecordInfo.h"

#include <optional>
#include <string>

namespace Qorvel {

struct Skill_UserInfo {
    int InstanceId = 0; // within the run; -1 for a card outside a run deck
    int Cost = 0;
    std::optional<std::string> SkillId;
    int Grade = 0;      // carried; the grade shown is computed from the character's level
    int C_AtkValue = 0; // custom attack value read by card texts and damage previews
    int Stack = 0;
    int Durability = -1; // uses left; -1 = no durability
    int MaxDurability = -1;
};
QORVEL_RECORD_DECLARE(Skill_UserInfo)

} // namespace Qorvel
