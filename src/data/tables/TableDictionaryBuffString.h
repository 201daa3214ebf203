#pragma once
// The collection-book name of a snack: its string key, from "InstanceBuffString.json".

#include "data/BaseTable.h"
#include "data/rows/BuffData.h"

#include <string>
#include <string_view>

class TableDictionaryBuffString final : public BaseTableDic<std::string, Qorvel::DictionaryBuffStringData> {
public:
    // OutgameStringKey of the first row with that id; "" (no warning) when none has it.
    std::string GetDictionaryBuffString(std::string_view id) const;
};
