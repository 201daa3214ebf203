/*
 * Looks up texts by key through an index built on the first call and kept from then on; rows
 * loaded after that call are not found.
 */
#include "data/tables/TableString.h"

QORVEL_TABLE(TableString, 19, "String_.*.json")

const Qorvel::StringData* TableString::GetStringInfo(std::string_view key) const {
    if (!stringList) {
        BuildStringList();
    }
    auto it = _firstById.find(key);
    return it == _firstById.end() ? nullptr : it->second;
}

void TableString::BuildStringList() const {
    stringList = GetRows();
    _firstById.reserve(stringList->size());
    for (const Qorvel::StringData* row : *stringList) {
        // The map's keys are views that own no text, so the rows must stay in place.
        _firstById.try_emplace(row->Id, row); // an earlier row keeps its key
    }
}
