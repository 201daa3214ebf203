#pragma once
// The parsed event button. The same shape travels in the server's event button message, keyed by
// the field names; there the Type of an action or condition is its number.

#include "data/enums/QorvelEnums.h"
#include "engine/record/RecordInfo.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Qorvel {

// One action of a button: what choosing it does, with the call's arguments (applied by the server).
struct EventButtonAction {
    EventButtonAction() = default;
    EventButtonAction(StageEventType type, std::vector<std::string> options)
        : Type(type), Options(std::move(options)) {}

    StageEventType Type = StageEventType::None;
    std::vector<std::string> Options;

    friend bool operator==(const EventButtonAction&, const EventButtonAction&) = default;
};
QORVEL_RECORD_DECLARE(EventButtonAction)

// One condition of a button; its arguments are bounds written "n", "n+", "n-" or "n%+" ...
struct EventCondition {
    EventCondition() = default;
    EventCondition(EventConditionType type, std::vector<std::string> options)
        : Type(type), Options(std::move(options)) {}

    EventConditionType Type{};
    std::vector<std::string> Options;

    friend bool operator==(const EventCondition&, const EventCondition&) = default;
};
QORVEL_RECORD_DECLARE(EventCondition)

// One parsed button cell. A key the cell does not give leaves its field nothing; no conditions
// means the button can always be chosen.
struct EventButtonSettingParseData {
    std::optional<std::string> TitleStringkey;
    std::optional<std::string> Stringkey;
    std::optional<std::vector<EventButtonAction>> Actions;
    std::optional<std::string> ChangeDescStringKey;
    std::optional<std::string> ChangeBtnTitleStringKey;
    std::optional<std::string> ChangeBtnStringKey;
    std::optional<std::vector<EventCondition>> EventConditions;
};
QORVEL_RECORD_DECLARE(EventButtonSettingParseData)

} // namespace Qorvel
