#pragma once
// The event function settings ("EventTypeSetting.json"), keyed by id.

#include "data/BaseTable.h"
#include "data/rows/EventData.h"

#include <string>
#include <string_view>

class TableFunctionSetting final : public BaseTableDic<std::string, Qorvel::EventFunctionSettingsData> {
public:
    // The first row with that id (exact); null after the warning "데이터 없음: <id>".
    const Qorvel::EventFunctionSettingsData* GetEventFunctionSetting(std::string_view Id) const;
};
