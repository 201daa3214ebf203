/*
 * Turns a user level and its total experience into display texts and a bar fill, reading each
 * row's Exp as the running total at which that level ends.
 */
#include "game/lobby/hud/UserExpDisplay.h"

#include "data/Table.h"
#include "data/tables/TableUserLevel.h"

#include <fmt/format.h>

namespace lobby {

UserExpDisplay GetUserExpDisplay(int level, int totalExp) {
    const auto* table = Table::Get<TableUserLevel>();
    const Qorvel::UserLevelData* previous = table ? table->GetUserLevelData(level - 1) : nullptr;
    const Qorvel::UserLevelData* current = table ? table->GetUserLevelData(level) : nullptr;
    const Qorvel::UserLevelData* next = table ? table->GetUserLevelData(level + 1) : nullptr;
    if (!next || !current) {
        return {"", "MAX", 1.0f};
    }
    // With Exp 100 on row 1 and 250 on row 2, level 2 at a total of 160 gives "60", "/150" and a
    // bar of 0.4.
    const int base = previous ? previous->Exp : 0;
    const int span = current->Exp - base;
    UserExpDisplay display;
    display.NowText = std::to_string(totalExp - base);
    display.NextText = fmt::format("/{}", span); // not "/" + text: GCC 12 flags that falsely at -O3
    display.Bar = span > 0 ? static_cast<float>(totalExp - base) / static_cast<float>(span) : 1.0f;
    return display;
}

} // namespace lobby
