/*
 * Finds a statistic by its type number, comparing the enum value of each row as an int.
 */
#include "data/tables/TableStatistic.h"

QORVEL_TABLE(TableStatistic, 54, "Statistic.json")

const Qorvel::StatisticData* TableStatistic::Get(int statisticType) const {
    for (const Qorvel::StatisticData& row : data) {
        if (static_cast<int>(row.Type) == statisticType) {
            return &row;
        }
    }
    return nullptr;
}
