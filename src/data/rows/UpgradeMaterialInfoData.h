#pragma once
// The one row of "UpgradeMaterialInfo.json": fixed prices of the workshop's gem, socket and disassembly actions.

#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct UpgradeMaterialInfoData {
    int Id = 0;
    std::string GemSettingMaterial;  // item-form cell: mounting one gem
    std::string GemReleaseMaterial;  // item-form cell: taking one gem off
    std::string SocketAddMaterial;   // item-form cell: one socket-increase attempt
    std::string DisassembleMaterial; // item-form cell: per disassembled piece, item and mounted gem
};
QORVEL_RECORD_DECLARE(UpgradeMaterialInfoData)

} // namespace Qorvel
