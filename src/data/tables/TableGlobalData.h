#pragma once
// The global data table: integer tuning values (stamina limits and refill pace, the nickname
// price) by their Qorvel::Global_Data number, from "GlobalData.json".

#include "data/BaseTable.h"
#include "data/rows/GlobalData.h"

class TableGlobalData final : public BaseTableDic<int, Qorvel::GlobalData> {
public:
    // The Value of the first row, in file order, whose Id is `setting` (a Qorvel::Global_Data value);
    // -1 when no row has it. Repeated Ids do not change the answer: the first row wins.
    int GetGlobalDataValue(int setting) const;
};
