#pragma once
// One row of "GemDisassemble.json": what a gem gives when taken apart.

#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct GemDisassembleData {
    int Id = 0;
    std::string Reward; // item-form cell
};
QORVEL_RECORD_DECLARE(GemDisassembleData)

} // namespace Qorvel
