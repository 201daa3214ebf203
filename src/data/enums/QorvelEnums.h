#pragma once
// The `Qorvel` enumerations: kinds of the game data and the messages.

#define QORVEL_ENUM_FILE "data/enums/QorvelEnums.def"
#define QORVEL_ENUM_NAMESPACE Qorvel
#define QORVEL_ENUM_QUALIFIER Qorvel::
#define QORVEL_ENUM_PREFIX "Qorvel."
#include "data/enums/EnumExpand.inc"
