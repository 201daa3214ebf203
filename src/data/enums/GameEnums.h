#pragma once
// Every enumeration of the game data and the protocol, with its engine::EnumInfo table.

#include "data/enums/DefineEnums.h"
#include "data/enums/GlobalEnums.h"
#include "data/enums/ProtocolEnums.h"
#include "data/enums/QorvelEnums.h"
