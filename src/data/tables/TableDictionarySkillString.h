#pragma once
// The collection-book name of a card: its string key, from "SkillCardString.json".

#include "data/BaseTable.h"
#include "data/rows/BuffData.h"

#include <string>
#include <string_view>

class TableDictionarySkillString final : public BaseTableDic<std::string, Qorvel::DictionarySkillStringData> {
public:
    // OutgameStringKey of the first row with that id; "" (no warning) when none has it.
    std::string GetDictionarySkillString(std::string_view id) const;
};
