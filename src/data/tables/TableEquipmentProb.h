#pragma once
// Equipment draw groups, one per "Equipment_Prob_" + n file, and the weighted draw over a group.

#include "data/BaseTable.h"
#include "data/rows/EquipmentProbData.h"
#include "engine/Random.h"

#include <vector>

class TableEquipmentProb final : public BaseTableListDic<std::string, Qorvel::EquipmentProbData> {
public:
    // The rows of "Equipment_Prob_" + id, in file order; null when no such file was loaded.
    const std::vector<Qorvel::EquipmentProbData>* GetEquipmentProbList(int id) const;

    // One row of the group drawn by weight (Prob / total of the group) with a newly seeded generator.
    // Rows of weight 0 never come out. A group without rows, with no file, or whose weights are all 0
    // gives null and a "데이터 없음: " + id warning.
    const Qorvel::EquipmentProbData* GetEquipmentPrb(int id) const;
    // The same draw with the caller's generator: r uniform in [0, total) (0 for a total of 0 or less).
    const Qorvel::EquipmentProbData* GetEquipmentPrb(int id, engine::Rng& rng) const;

    // The row that draw r picks: the first, in order, for which r is below the running sum of Prob; null when none.
    static const Qorvel::EquipmentProbData* PickByDraw(const std::vector<Qorvel::EquipmentProbData>& rows, long long r);
};
