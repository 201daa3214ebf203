/*
 * Reads the socket chances of an equipment grade, either the whole list or the entry for one piece
 * count. The single look-up goes through the list look-up, so both use the same row.
 */
#include "data/tables/TableSocketPercentSettingData.h"

#include "engine/Log.h"

#include <fmt/format.h>

QORVEL_TABLE(TableSocketPercentSettingData, 4, "SocketPercentSetting.json")

namespace {
const engine::Logger tableLog{"table"};
}

std::optional<std::vector<int>> TableSocketPercentSettingData::GetSettingData(int grade) const {
    const Qorvel::SocketPercentSettingData* last = nullptr;
    for (const Qorvel::SocketPercentSettingData& row : data) {
        if (row.Id == grade) {
            // No break here: a later row with the same grade replaces an earlier one.
            last = &row;
        }
    }
    if (!last) {
        return std::nullopt;
    }
    return last->Percent();
}

std::optional<int> TableSocketPercentSettingData::GetSocketPercent(int grade, int pieces) const {
    std::optional<std::vector<int>> percent = GetSettingData(grade);
    if (!percent) {
        return std::nullopt;
    }
    // Zero needs the first test, since it would pass the second and then index below the list.
    if (pieces < 1 || static_cast<std::size_t>(pieces) > percent->size()) {
        tableLog.Warning(fmt::format("데이터 없음: SocketPercentSetting {} [{}]", grade, pieces));
        return std::nullopt;
    }
    return (*percent)[static_cast<std::size_t>(pieces - 1)];
}
