#pragma once
// Per equipment grade, the chance of a socket increase by the number of material pieces offered, from
// "SocketPercentSetting.json".

#include "data/BaseTable.h"
#include "data/rows/SocketPercentSettingData.h"

#include <optional>
#include <vector>

class TableSocketPercentSettingData final : public BaseTableDic<int, Qorvel::SocketPercentSettingData> {
public:
    // The ten chances (Equipment1 to Equipment10) of the last row, in file order, whose Id is `grade`; a new
    // list each call. Nothing when no row has it.
    std::optional<std::vector<int>> GetSettingData(int grade) const;

    // The chance with `pieces` material pieces (1 to 10). Nothing when the grade has no row, and, with a
    // "데이터 없음: " warning, for a count outside 1 to 10.
    std::optional<int> GetSocketPercent(int grade, int pieces) const;
};
