/*
 * Finds multiplayer seasons by moment or by id, scanning the rows in file order. The overloads
 * without a time read the server clock once and pass it on, so both forms follow one rule.
 * GetCommonMultiPlay leaves gaps between seasons empty, while GetLastCommonMultiPlay fills them
 * with the season before.
 */
#include "data/tables/TableCommonMultiPlayInfo.h"

#include "engine/Log.h"
#include "ui/TimeManager.h"

#include <fmt/format.h>

QORVEL_TABLE(TableCommonMultiPlayInfo, 45, "Common_MultiPlay_Info.json")

namespace {
const engine::Logger tableLog{"table"};
}

const Qorvel::CommonMultiPlayInfoData* TableCommonMultiPlayInfo::GetCommonMultiPlay(engine::DateTime time) const {
    for (const Qorvel::CommonMultiPlayInfoData& row : data) {
        // The end is exclusive, so when one season ends at the second the next one starts, that
        // moment belongs to the later season alone.
        if (row.SeasonStartTime <= time && time < row.SeasonEndTime) {
            return &row;
        }
    }
    return nullptr;
}

const Qorvel::CommonMultiPlayInfoData* TableCommonMultiPlayInfo::GetCommonMultiPlay() const {
    return GetCommonMultiPlay(TimeManager::GetCurrentDateTime());
}

const Qorvel::CommonMultiPlayInfoData* TableCommonMultiPlayInfo::GetCommonMultiPlayInfo(std::int32_t seasonId) const {
    for (const Qorvel::CommonMultiPlayInfoData& row : data) {
        if (row.Id == seasonId) {
            return &row;
        }
    }
    tableLog.Warning(fmt::format("데이터 없음: {}", seasonId));
    return nullptr;
}

const Qorvel::CommonMultiPlayInfoData* TableCommonMultiPlayInfo::GetLastCommonMultiPlay(engine::DateTime time) const {
    for (std::size_t i = 0; i < data.size(); ++i) {
        // With starts 10, 20 and 30, time 25 passes over the first row, since 20 is not after 25,
        // and returns the second; time 35 gives the third.
        if (data[i].SeasonStartTime > time) {
            continue;
        }
        // Only the neighbour is compared; the last row has none and reaches on for ever.
        if (i + 1 == data.size() || time < data[i + 1].SeasonStartTime) {
            return &data[i];
        }
    }
    return nullptr;
}

const Qorvel::CommonMultiPlayInfoData* TableCommonMultiPlayInfo::GetLastCommonMultiPlay() const {
    return GetLastCommonMultiPlay(TimeManager::GetCurrentDateTime());
}
