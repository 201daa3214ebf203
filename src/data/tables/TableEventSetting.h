#pragma once
// The events ("Event.json"), keyed by event id.

#include "data/BaseTable.h"
#include "data/rows/EventData.h"

#include <string>
#include <string_view>

class TableEventSetting final : public BaseTableDic<std::string, Qorvel::EventCommonSettingsData> {
public:
    // The first row with that id (exact); null after the warning "데이터 없음: <id>".
    const Qorvel::EventCommonSettingsData* GetEventTypeSetting(std::string_view EventId) const;
};
