#include "data/tables/TableMultiPlaySeasonLevel.h"

QORVEL_TABLE(TableMultiPlaySeasonLevel, 48, "MultiPlay_Season_Level.json")

const Qorvel::MultiplaySeasonLevelData* TableMultiPlaySeasonLevel::GetFromLevel(std::int32_t level) const {
    for (const Qorvel::MultiplaySeasonLevelData& row : data) {
        if (row.Level == level) {
            return &row;
        }
    }
    return nullptr;
}

const Qorvel::MultiplaySeasonLevelData* TableMultiPlaySeasonLevel::GetFromExp(std::int32_t exp) const {
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i].Exp > exp) {
            continue;
        }
        // The last row has no neighbour to compare with: every exp from its Exp on is that level.
        if (i + 1 == data.size() || exp < data[i + 1].Exp) {
            return &data[i];
        }
    }
    return nullptr;
}
