#pragma once
// The `Define` enumerations: kinds used by the client's own state, the lobby and items.

#define QORVEL_ENUM_FILE "data/enums/DefineEnums.def"
#define QORVEL_ENUM_NAMESPACE Define
#define QORVEL_ENUM_QUALIFIER Define::
#define QORVEL_ENUM_PREFIX "Define."
#include "data/enums/EnumExpand.inc"
