#pragma once
// Sale windows and end-of-sale countdowns of shop rows. Dates are master-data texts read as UTC, "-1" meaning
// no limit; "now" is the server clock. Main thread only.

#include "engine/Routine.h"
#include "engine/Object.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {
class Text;
}

namespace shop {

// Whether a row is on sale at `now`: (no start, or start < now) and (no end, or now < end). A date text that
// does not parse keeps the row off sale, with a warning naming `rowId`.
bool IsOnSale(std::string_view startTime, std::string_view endTime, std::int64_t now, std::string_view rowId);
// IsOnSale at the server clock's now.
bool IsOnSaleNow(std::string_view startTime, std::string_view endTime, std::string_view rowId);

// The end time of a row whose EndTime is a date after now; nothing for "-1", a past end or a text that is no
// date.
std::optional<std::int64_t> CountdownEnd(std::string_view endTime);

// Each second: the time left to `end` on the server clock through StringHelper::FormattedTimeSpanDayPart;
// once none is left it stops and leaves the last text shown.
engine::Routine Co_EndTime(engine::Ref<engine::Text> text, std::int64_t end);

} // namespace shop
