/*
 * Searches the intentions by id in row order and returns the stored row, or logs the key and gives
 * null.
 */
#include "data/tables/TableIntention.h"

#include "engine/Log.h"

#include <fmt/format.h>

QORVEL_TABLE(TableIntention, 21, "Intention.json")

const Qorvel::IntentionData* TableIntention::GetIntention(std::string_view key) const {
    for (const Qorvel::IntentionData& row : data) {
        if (row.Id == key) {
            return &row;
        }
    }
    engine::Logger{"table"}.Warning(fmt::format("데이터 없음: {}", key));
    return nullptr;
}
