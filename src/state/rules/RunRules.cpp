/*
 * Creates snack records and reads their effects from the instance buff table. A record stores only
 * the id, so type and value are looked up through FindSnackRow on each call, and a snack without a
 * row counts as having no effect.
 */
#include "state/rules/RunRules.h"

#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "engine/Log.h"
#include "engine/record/TextCoercion.h"

#include <fmt/format.h>

#include <limits>
#include <optional>
#include <string>

namespace util {

namespace {

const engine::Logger RunLog{"state"};

const Qorvel::InstanceBuffData* FindSnackRow(std::string_view id) {
    const TableInstanceBuff* table = Table::Get<TableInstanceBuff>();
    if (!table) {
        RunLog.Warning("TableInstanceBuff is not loaded");
        return nullptr;
    }
    return table->GetInstanceBuff(id);
}

// A whole decimal integer within int; "10,5", "1.5" or "" give nothing.
std::optional<int> WholeValue(std::string_view text) {
    std::optional<std::int64_t> number = engine::detail::ParseInt64(text);
    // The range is tested before the cast, which would otherwise change the number: 3000000000
    // parses as 64-bit but gives nothing here.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

} // namespace

Qorvel::UserInstanceBuffInfo SetUserInstanceBuffInfo(int index, std::string_view instanceBuffId) {
    Qorvel::UserInstanceBuffInfo snack;
    snack.index = index;
    snack.InstanceBuffId = std::string(instanceBuffId);
    const Qorvel::InstanceBuffData* row = FindSnackRow(instanceBuffId);
    if (!row) {
        RunLog.Error(fmt::format("해당 instanceBuffId 존재하지 않음 : {}", instanceBuffId));
        // The record still carries its index and id, but RemainTurnCount keeps its default, so
        // callers get a usable object and no failure signal.
        return snack;
    }
    snack.RemainTurnCount = row->Count;
    return snack;
}

bool IsInstanceBuffOfType(const Qorvel::UserInstanceBuffInfo& snack, Qorvel::InstanceBuffType type) {
    const Qorvel::InstanceBuffData* row = FindSnackRow(snack.InstanceBuffId);
    return row && row->InstanceBuffType == static_cast<int>(type);
}

int SumInstanceBuffValue(std::span<const Qorvel::UserInstanceBuffInfo> snacks, Qorvel::InstanceBuffType type) {
    int sum = 0;
    for (const Qorvel::UserInstanceBuffInfo& snack : snacks) {
        const Qorvel::InstanceBuffData* row = FindSnackRow(snack.InstanceBuffId);
        if (!row || row->InstanceBuffType != static_cast<int>(type)) {
            continue;
        }
        // Values that are not whole numbers are skipped, not rounded: matching snacks with "10",
        // "1.5" and "5" sum to 15. No match gives 0.
        if (std::optional<int> value = WholeValue(row->Value)) {
            sum += *value;
        }
    }
    return sum;
}

} // namespace util
