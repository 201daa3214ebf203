#pragma once
// An owned character and an owned skin.

#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct UserCharacter {
    int Level = 0;
    int Id = 0;
    std::string CurrentSkinId;
};
QORVEL_RECORD_DECLARE(UserCharacter)

struct UserCharacterSkin {
    std::string SkinId;
};
QORVEL_RECORD_DECLARE(UserCharacterSkin)

} // namespace Qorvel
