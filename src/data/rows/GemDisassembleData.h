#pragma once
// One row of "GemDisassemble.json": what a gem gives when taken apart.

#include "engine/record/Record.h"

#include <string>

namespace Qorvel {

struct GemDisassembleData {
    int Id = 0;
    std::string Reward; // item-form cell
};
QORVEL_RECORD(GemDisassembleData, QORVEL_FIELD(Id), QORVEL_FIELD(Reward))

} // namespace Qorvel
