#pragma once
// The request bodies and reply messages of equipment, crafting and characters (list: Equipment.def).

#include "net/ResponseHeader.h"

#include "data/ItemForm.h"
#include "data/enums/DefineEnums.h"
#include "data/enums/GlobalEnums.h"
#include "engine/record/Record.h"
#include "state/records/ItemResult.h"
#include "state/records/UserCharacter.h"
#include "state/records/UserCraft.h"
#include "state/records/UserEquipment.h"
#include "state/records/UserItem.h"
#include "state/records/UserMission.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#define QORVEL_MESSAGE_FILE "net/messages/Equipment.def"
#include "net/messages/MessageExpand.inc"
