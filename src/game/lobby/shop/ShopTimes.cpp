/*
 * Reads a row's date texts into optional UTC bounds, tests a time against them, and drives the
 * countdown label. IsOnSale and CountdownEnd share ReadBound, and a time returned by CountdownEnd
 * fits the end that Co_EndTime takes.
 */
#include "game/lobby/shop/ShopTimes.h"

#include "ui/StringHelper.h"
#include "ui/TimeManager.h"

#include "engine/Log.h"
#include "engine/record/DateTime.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace shop {

namespace {

const engine::Logger ShopLog{"shop"};

// No bound for "-1", the time for a date, and an error for anything else.
struct Bound {
    bool Valid = true;
    std::optional<std::int64_t> Time;
};

Bound ReadBound(std::string_view text) {
    if (text == "-1") {
        return {};
    }
    const std::optional<engine::DateTime> date = engine::DateTime::Parse(text);
    if (!date) {
        return {false, std::nullopt};
    }
    return {true, date->ToUnixSeconds()};
}

} // namespace

bool IsOnSale(std::string_view startTime, std::string_view endTime, std::int64_t now, std::string_view rowId) {
    const Bound start = ReadBound(startTime);
    const Bound end = ReadBound(endTime);
    if (!start.Valid || !end.Valid) {
        // With both texts bad, the warning quotes the start only.
        ShopLog.Warning(fmt::format("shop row {}: sale date \"{}\" is no date; kept off sale", rowId,
                                    start.Valid ? endTime : startTime));
        return false;
    }
    // Both ends are exclusive: in a window of 100 to 200, 101 and 199 are on sale, 100 and 200 are
    // not.
    return (!start.Time || *start.Time < now) && (!end.Time || now < *end.Time);
}

bool IsOnSaleNow(std::string_view startTime, std::string_view endTime, std::string_view rowId) {
    return IsOnSale(startTime, endTime, TimeManager::GetCurrntUTCTime(), rowId);
}

std::optional<std::int64_t> CountdownEnd(std::string_view endTime) {
    const Bound end = ReadBound(endTime);
    if (!end.Valid || !end.Time || *end.Time <= TimeManager::GetCurrntUTCTime()) {
        return std::nullopt;
    }
    return end.Time;
}

engine::Routine Co_EndTime(engine::Ref<engine::Text> text, std::int64_t end) {
    while (true) {
        // Taken from the clock each round instead of counted down, so late wake-ups do not add up.
        const std::int64_t remaining = end - TimeManager::GetCurrntUTCTime();
        if (remaining <= 0) {
            co_return;
        }
        // Looked up after each wait, since the label may be gone by then.
        if (engine::Text* label = text.Get()) {
            label->SetText(StringHelper::FormattedTimeSpanDayPart(remaining));
        }
        co_await engine::WaitSeconds(1);
    }
}

} // namespace shop
