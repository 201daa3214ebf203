/*
 * Finds a score line's label by walking the rows in order, and warns when no row carries the id.
 */
#include "data/tables/TableScoreInfo.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <string>

QORVEL_TABLE(TableScoreInfo, 44, "ScoreInfo.json")

std::optional<std::string_view> TableScoreInfo::GetScoreInfoStringKey(int data) const {
    // The parameter hides the member of the same name, so the row list needs `this->`.
    for (const Qorvel::ScoreInfoData& row : this->data) {
        if (row.Id == data) {
            return std::string_view(row.StringKey);
        }
    }
    engine::Logger{"table"}.Warning(
        fmt::format("데이터 없음: {}", tabledetail::KeyText(static_cast<Define::ScoreInfoEnum>(data))));
    return std::nullopt;
}
