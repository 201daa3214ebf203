/*
 * Finds a keyword tip by walking the rows for its id, and warns with the key when none matches.
 */
#include "data/tables/TableSymbol.h"

#include "engine/Log.h"

#include <fmt/format.h>

QORVEL_TABLE(TableSymbol, 20, "Symbol.json")

const Qorvel::SymbolData* TableSymbol::GetSymbol(std::string_view key) const {
    for (const Qorvel::SymbolData& row : data) {
        if (row.Id == key) {
            return &row;
        }
    }
    engine::Logger{"table"}.Warning(fmt::format("데이터 없음: {}", key));
    return nullptr;
}
