#pragma once
// The keyword-tip table ("Symbol.json"): the name and explanation keys shown on cards and snacks.

#include "data/BaseTable.h"
#include "data/rows/BuffData.h"

#include <string>
#include <string_view>

class TableSymbol final : public BaseTableDic<std::string, Qorvel::SymbolData> {
public:
    // The first row with that id; null after the warning "데이터 없음: <key>".
    const Qorvel::SymbolData* GetSymbol(std::string_view key) const;
};
