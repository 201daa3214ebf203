/*
 * Reads the battle-restart prices from the live row. Both price getters pass the result of Get and
 * the column they want to one shared helper, which parses the cell on each call and returns the
 * first form by value.
 */
#include "data/tables/TableBattleRestart.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

QORVEL_TABLE(TableBattleRestart, 63, "BattleRestart.json")

namespace {

const engine::Logger tableLog{"table"};

// Entry 0 of the cell, guarded: a cell of no forms must not be indexed.
std::optional<Qorvel::ItemForm> FirstForm(const Qorvel::BattleRestartData* row,
                                          const std::string Qorvel::BattleRestartData::*cell, std::string_view column) {
    // A missing live row and a cell without forms both fall through to the same warning, so
    // callers handle one empty result.
    if (row) {
        std::vector<Qorvel::ItemForm> forms = Qorvel::DslUtil::ParseItemForm(row->*cell);
        if (!forms.empty()) {
            // The form is moved out because the parsed list is local and ends here.
            return std::move(forms.front());
        }
    }
    tableLog.Warning(fmt::format("데이터 없음: BattleRestart {}", column));
    return std::nullopt;
}

} // namespace

const Qorvel::BattleRestartData* TableBattleRestart::Get() const {
    for (const Qorvel::BattleRestartData& row : data) {
        if (row.Id == 1) {
            return &row;
        }
    }
    return nullptr;
}

std::optional<Qorvel::ItemForm> TableBattleRestart::GetTicketPrice() const {
    return FirstForm(Get(), &Qorvel::BattleRestartData::NeedItem1, "NeedItem1");
}

std::optional<Qorvel::ItemForm> TableBattleRestart::GetCashPrice() const {
    return FirstForm(Get(), &Qorvel::BattleRestartData::NeedItem2, "NeedItem2");
}
