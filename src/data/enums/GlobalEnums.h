#pragma once
// The enumerations outside any namespace: CommandType, EquipmentGrade, EquipmentSlotType, EquipmentType
// and UnlockCardCondition.

#define QORVEL_ENUM_FILE "data/enums/GlobalEnums.def"
#define QORVEL_ENUM_QUALIFIER ::
#define QORVEL_ENUM_PREFIX ""
#include "data/enums/EnumExpand.inc"
