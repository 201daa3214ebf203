#pragma once
// The string table: the player-facing texts of the client's language, from "String_KR.json" or
// "String_EN.json" (only that language's file is read), one row list per file.

#include "data/BaseTable.h"
#include "data/rows/StringData.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TableString final : public BaseTableListDic<std::string, Qorvel::StringData> {
public:
    // The first row, over every loaded string file and its sheets in order, whose Id equals `key`
    // exactly (case-sensitive); null when none does. The row list is gathered on the first call and kept.
    const Qorvel::StringData* GetStringInfo(std::string_view key) const;

private:
    void BuildStringList() const;

    mutable std::optional<std::vector<const Qorvel::StringData*>> stringList;
    // The first row of each key in stringList, so a look-up does not walk the list.
    mutable std::unordered_map<std::string_view, const Qorvel::StringData*> _firstById;
};
