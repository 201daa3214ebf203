#pragma once
// The labels of the chapter score lines ("ScoreInfo.json"), keyed by Id (a Define::ScoreInfoEnum value).

#include "data/BaseTable.h"
#include "data/rows/RunOptionData.h"

#include <optional>
#include <string_view>

class TableScoreInfo final : public BaseTableDic<int, Qorvel::ScoreInfoData> {
public:
    // The StringKey of the first row, in file order, whose Id is `data` (the row's own text). Nothing
    // after the warning "데이터 없음: " + the Define::ScoreInfoEnum member name (the number when it
    // names no member) when no row has it.
    std::optional<std::string_view> GetScoreInfoStringKey(int data) const;
};
