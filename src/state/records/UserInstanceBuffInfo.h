#pragma once
// One snack held in a run (or offered by an event).

#include "engine/record/RecordInfo.h"

#include <optional>
#include <string>

namespace Qorvel {

struct UserInstanceBuffInfo {
    int index = 0;                             // instance index within the run
    std::optional<std::string> InstanceBuffId; // an InstanceBuff.json row id
    int RemainTurnCount = 0;
    int Count = 0; // stack count
};
QORVEL_RECORD_DECLARE(UserInstanceBuffInfo)

} // namespace Qorvel
