#pragma once
// Event rows: one per event ("Event.json"), the event function settings ("EventTypeSetting.json")
// and the event level weights ("Event_LevelInfo*.json"); and the opened event with its parsed buttons.

#include "data/enums/QorvelEnums.h"
#include "data/terms/EventTerms.h"
#include "engine/record/RecordInfo.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Qorvel {

// One event. The three button cells are kept as written; an empty one means no button.
struct EventCommonSettingsData {
    std::string Id;
    EventPositiveType Positive{};
    EventSequenceType EventType{};
    std::string DialogSettingButton1;
    std::string DialogSettingButton2;
    std::string DialogSettingButton3;
    std::string EventTitle; // string-table key
    std::string EventDesc;  // string-table key
    std::string Image;      // picture asset name in the event resources folder
};
QORVEL_RECORD_DECLARE(EventCommonSettingsData)

// An opened event: the row's values and its three buttons, each nothing for an empty or failed cell.
// It has no field table of its own: as JSON it carries only the row's columns.
struct EventInfo : EventCommonSettingsData {
    std::array<std::optional<EventButtonSettingParseData>, 3> DialogSettingButton{};
};

struct EventFunctionSettingsData {
    std::string Id;
    SettingCondition Setting{};
};
QORVEL_RECORD_DECLARE(EventFunctionSettingsData)

// One event's level and weight within a level file.
struct EventLevelInfoData {
    std::string Id; // an event id
    std::int32_t EventLevel = 0;
    std::int32_t Prob = 0;
};
QORVEL_RECORD_DECLARE(EventLevelInfoData)

} // namespace Qorvel
