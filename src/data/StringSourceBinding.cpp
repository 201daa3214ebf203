#include "data/StringSourceBinding.h"

#include "data/Table.h"
#include "data/tables/TableString.h"
#include "ui/StringHelper.h"

void BindStringSource() {
    StringSource source;
    source.IsLoaded = [] { return Table::Get<TableString>() != nullptr; };
    source.Find = [](std::string_view key) -> std::optional<std::string_view> {
        const TableString* table = Table::Get<TableString>();
        const Qorvel::StringData* row = table ? table->GetStringInfo(key) : nullptr;
        if (!row) {
            return std::nullopt;
        }
        return std::string_view(row->Value);
    };
    StringHelper::SetSource(std::move(source));
}

namespace {
// The data library is linked whole, so this runs in every program that has the string table.
[[maybe_unused]] const bool bound = (BindStringSource(), true);
} // namespace
