#pragma once
// One row of "EquipmentOption.json": an ability that gems and transcendence grant.

#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct EquipmentOptionData {
    int Id = 0;
    int OptionType = 0; // a Qorvel::EquipmentOptionType value
    std::string Target; // shown as the string key "STRING_KEY_" + Target
    int DefaultValue = 0;
    int IncreaseValue = 0; // added per transcendence step of the owning piece
    std::string NameString;
    std::string DescString; // stem of the description key (+ "_Basic")
};
QORVEL_RECORD_DECLARE(EquipmentOptionData)

} // namespace Qorvel
