#pragma once
// A cleared tutorial.

#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct UserTutorial {
    std::string Id;
};
QORVEL_RECORD_DECLARE(UserTutorial)

} // namespace Qorvel
