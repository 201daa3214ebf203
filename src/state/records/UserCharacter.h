#pragma once
// An owned character and an owned skin.

#include "engine/record/Record.h"

#include <string>

namespace Qorvel {

struct UserCharacter {
    int Level = 0;
    int Id = 0;
    std::string CurrentSkinId;
};
QORVEL_RECORD(UserCharacter, QORVEL_FIELD(Level), QORVEL_FIELD(Id), QORVEL_FIELD(CurrentSkinId))

struct UserCharacterSkin {
    std::string SkinId;
};
QORVEL_RECORD(UserCharacterSkin, QORVEL_FIELD(SkinId))

} // namespace Qorvel
