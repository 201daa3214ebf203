#pragma once
// The grades of the rift ladder, from "Common_Rift_Info.json"; GetRows gives them in file order (the
// lowest and highest Grade bound the grade browser).

#include "data/BaseTable.h"
#include "data/rows/CommonRiftInfo.h"

#include <cstdint>

class TableCommonRiftInfo final : public BaseTable<Qorvel::CommonRiftInfo> {
public:
    // The first row, in file order, of that grade; null, silently, when none.
    const Qorvel::CommonRiftInfo* Get(std::int32_t grade) const;
};
