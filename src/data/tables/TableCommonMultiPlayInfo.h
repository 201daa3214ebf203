#pragma once
// The multiplayer seasons, keyed by Id, from "Common_MultiPlay_Info.json"; rows in ascending order of
// start. Times are date values of the server clock (1970-01-01 plus server Unix seconds, UTC).

#include "data/BaseTable.h"
#include "data/rows/CommonMultiPlayInfoData.h"
#include "engine/record/DateTime.h"

#include <cstdint>

class TableCommonMultiPlayInfo final : public BaseTableDic<int, Qorvel::CommonMultiPlayInfoData> {
public:
    // The first season, in file order, running at `time`: SeasonStartTime <= time < SeasonEndTime.
    // Null, silently, between seasons and before the first.
    const Qorvel::CommonMultiPlayInfoData* GetCommonMultiPlay(engine::DateTime time) const;
    // The same at the server clock's now (TimeManager::GetCurrentDateTime).
    const Qorvel::CommonMultiPlayInfoData* GetCommonMultiPlay() const;

    // The first row, in file order, with that Id; otherwise logs the warning "데이터 없음: <id>" and
    // returns null.
    const Qorvel::CommonMultiPlayInfoData* GetCommonMultiPlayInfo(std::int32_t seasonId) const;

    // The season that started last at or before `time`, its span reaching to the next season's start:
    // the first row i with SeasonStartTime <= time that is the last row or whose next row starts after
    // time. A time after one season's end and before the next start gives the ended season; null
    // before the first start.
    const Qorvel::CommonMultiPlayInfoData* GetLastCommonMultiPlay(engine::DateTime time) const;
    // The same at the server clock's now.
    const Qorvel::CommonMultiPlayInfoData* GetLastCommonMultiPlay() const;
};
