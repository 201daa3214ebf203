#pragma once
// One row of "EquipmentGem.json": one gem kind and the equipment options it grants.

#include "data/enums/GlobalEnums.h"
#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct EquipmentGemData {
    std::string Id;
    EquipmentGrade Grade{};
    std::string NameString;
    std::string DescString;
    std::string Resource;
    int CommonDisassembleId = 0; // Id of a GemDisassembleData row
    int OriginAbility = 0;       // EquipmentOptionData Id
    int SpecialAbility = 0;      // EquipmentOptionData Id while the special time lasts; 0 or less for none
    float ActiveTime = 0;        // seconds
};
QORVEL_RECORD_DECLARE(EquipmentGemData)

} // namespace Qorvel
