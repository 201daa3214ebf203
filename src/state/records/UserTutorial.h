#pragma once
// A cleared tutorial.

#include "engine/record/Record.h"

#include <string>

namespace Qorvel {

struct UserTutorial {
    std::string Id;
};
QORVEL_RECORD(UserTutorial, QORVEL_FIELD(Id))

} // namespace Qorvel
