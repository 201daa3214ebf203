#pragma once
// One row of "EquipmentOption.json": an ability that gems and transcendence grant.

#include "engine/record/Record.h"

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
QORVEL_RECORD(EquipmentOptionData, QORVEL_FIELD(Id), QORVEL_FIELD(OptionType), QORVEL_FIELD(Target),
              QORVEL_FIELD(DefaultValue), QORVEL_FIELD(IncreaseValue), QORVEL_FIELD(NameString),
              QORVEL_FIELD(DescString))

} // namespace Qorvel
