/*
 * Searches the events by id from the front and logs a miss before giving null.
 */
#include "data/tables/TableEventSetting.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>

QORVEL_TABLE(TableEventSetting, 12, "Event.json")

const Qorvel::EventCommonSettingsData* TableEventSetting::GetEventTypeSetting(std::string_view EventId) const {
    auto it = std::ranges::find(data, EventId, &Qorvel::EventCommonSettingsData::Id);
    if (it == data.end()) {
        engine::Logger{"table"}.Warning(fmt::format("데이터 없음: {}", EventId));
        return nullptr;
    }
    // Points into data, so it holds only while the rows stay in place.
    return &*it;
}
