#pragma once
// One row of "SocketPercentSetting.json": per equipment grade, the chance in percent that a socket
// increase succeeds with 1 to 10 material pieces.

#include "engine/record/RecordInfo.h"

#include <vector>

namespace Qorvel {

struct SocketPercentSettingData {
    int Id = 0; // an EquipmentGrade value
    int Equipment1 = 0;
    int Equipment2 = 0;
    int Equipment3 = 0;
    int Equipment4 = 0;
    int Equipment5 = 0;
    int Equipment6 = 0;
    int Equipment7 = 0;
    int Equipment8 = 0;
    int Equipment9 = 0;
    int Equipment10 = 0;

    // Equipment1 to Equipment10 in that order.
    std::vector<int> Percent() const {
        return {Equipment1, Equipment2, Equipment3, Equipment4, Equipment5,
                Equipment6, Equipment7, Equipment8, Equipment9, Equipment10};
    }
};
QORVEL_RECORD_DECLARE(SocketPercentSettingData)

} // namespace Qorvel
