/*
 * Searches the function settings by id in row order; a miss is logged, so callers need only check
 * for null.
 */
#include "data/tables/TableFunctionSetting.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>

QORVEL_TABLE(TableFunctionSetting, 13, "EventTypeSetting.json")

const Qorvel::EventFunctionSettingsData* TableFunctionSetting::GetEventFunctionSetting(std::string_view Id) const {
    auto it = std::ranges::find(data, Id, &Qorvel::EventFunctionSettingsData::Id);
    if (it == data.end()) {
        engine::Logger{"table"}.Warning(fmt::format("데이터 없음: {}", Id));
        return nullptr;
    }
    // The address of the stored row, not of a copy.
    return &*it;
}
