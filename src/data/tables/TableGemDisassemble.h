#pragma once
// What each gem gives when taken apart, from "GemDisassemble.json".

#include "data/BaseTable.h"
#include "data/rows/GemDisassembleData.h"

class TableGemDisassemble final : public BaseTableDic<int, Qorvel::GemDisassembleData> {
public:
    // The first row, in file order, whose Id is `id`; null, silently, otherwise.
    const Qorvel::GemDisassembleData* GetGemDisassembleData(int id) const;
};
