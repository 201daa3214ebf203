/*
 * Draws one equipment row from a group, weighted by Prob. The group's weights are summed, a number
 * below that sum is drawn, and PickByDraw walks the rows to find where it falls. Passing in a
 * generator lets the caller control the sequence; the other overload makes its own for each call.
 */
#include "data/tables/TableEquipmentProb.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string>

QORVEL_TABLE(TableEquipmentProb, 38, "Equipment_Prob[_0-9]*.json")

namespace {
const engine::Logger tableLog{"table"};
}

const std::vector<Qorvel::EquipmentProbData>* TableEquipmentProb::GetEquipmentProbList(int id) const {
    return GetRowByKey("Equipment_Prob_" + std::to_string(id));
}

const Qorvel::EquipmentProbData* TableEquipmentProb::GetEquipmentPrb(int id) const {
    engine::Rng rng;
    return GetEquipmentPrb(id, rng);
}

const Qorvel::EquipmentProbData* TableEquipmentProb::GetEquipmentPrb(int id, engine::Rng& rng) const {
    const Qorvel::EquipmentProbData* picked = nullptr;
    if (const std::vector<Qorvel::EquipmentProbData>* rows = GetEquipmentProbList(id)) {
        long long total = 0;
        for (const Qorvel::EquipmentProbData& row : *rows) {
            total += row.Prob;
        }
        // The generator draws below an int; a total past that range is drawn within it.
        const long long bound = std::min<long long>(total, std::numeric_limits<int>::max());
        // A sum of zero skips the generator and uses 0, which PickByDraw finds in no row when the
        // weights are all zero, so the call ends in the warning.
        const long long r = bound > 0 ? rng.Next(static_cast<int>(bound)) : 0;
        picked = PickByDraw(*rows, r);
    }
    // Reached both when the group has no file and when no row could be picked; the two cases log
    // the same message.
    if (!picked) {
        tableLog.Warning(fmt::format("데이터 없음: {}", id));
    }
    return picked;
}

const Qorvel::EquipmentProbData* TableEquipmentProb::PickByDraw(const std::vector<Qorvel::EquipmentProbData>& rows,
                                                                long long r) {
    long long sum = 0;
    for (const Qorvel::EquipmentProbData& row : rows) {
        sum += row.Prob;
        // With weights 10, 0 and 30, draws 0 to 9 give the first row and 10 to 39 the third. The
        // strict < keeps a row of weight zero from being picked.
        if (r < sum) {
            return &row;
        }
    }
    return nullptr;
}
