#pragma once
// `Qorvel::ProtocolEnum::ResultCode`: the server's verdict on a request, carried by member name.

#define QORVEL_ENUM_FILE "data/enums/ProtocolEnums.def"
#define QORVEL_ENUM_NAMESPACE Qorvel::ProtocolEnum
#define QORVEL_ENUM_QUALIFIER Qorvel::ProtocolEnum::
#define QORVEL_ENUM_PREFIX "Qorvel.ProtocolEnum."
#include "data/enums/EnumExpand.inc"
