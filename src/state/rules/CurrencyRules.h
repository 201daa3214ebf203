#pragma once
// The game-rule questions screens ask before they send a request or while they draw: can the player pay
// a price (and if not, what to tell them), how much stamina there is now and when the next point arrives,
// how long until a moment or a reset, plus small number-text helpers. They read ClientGlobalData and the
// master data and never change either, and show nothing: the screen shows what they answer. The server
// still judges every purchase. Main thread only.

#include "data/enums/DefineEnums.h"
#include "engine/Log.h"
#include "engine/Result.h"
#include "engine/record/DateTime.h"
#include "engine/record/RecordJson.h"
#include "ui/TimeManager.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace util {

inline const engine::Logger CurrencyLog{"state"};

// The string-table keys of the texts below.
inline constexpr std::string_view ShortageKey = "아웃게임_상점_구매안내_재화부족";
inline constexpr std::string_view BadgeShortageKey = "토스트_뱃지부족";
inline constexpr std::string_view RemainDayKey = "공용스트링_남은시간_일";
inline constexpr std::string_view RemainHourKey = "공용스트링_남은시간_시간";
inline constexpr std::string_view RemainMinuteKey = "공용스트링_남은시간_분";

// The answer of an affordability check: whether the balance covers the amount and, when it falls short and
// the message was asked for, the shortage text for the screen's box (app/views/ShortageBox.h).
struct Affordability {
    bool Affordable = false;
    std::string Shortage; // empty: nothing to tell
    explicit operator bool() const { return Affordable; }
};

// Affordability checks: affordable when the balance covers the amount. Short with withMessage, the answer
// carries the shortage text. Without a signed-in profile (or run, for badges) nothing is affordable and
// there is no text.
//
// Balances: cash is free plus paid cash, paid cash alone, gold, and for a token the Count of the first
// owned stack of that id (no stack: short). Any other type is never affordable. The text names the item
// through its common item row (the id itself when the row is missing).
Affordability CheckCurrency(Define::ITEM_TYPE type, std::string_view id, std::int64_t value, bool withMessage);
// Free plus paid cash against value; the text is the cash name followed by "이(가) 부족합니다.".
Affordability CheckTotalCash(std::int64_t value, bool withMessage);
// Gold against goldValue; the text is "골드가 부족합니다.".
Affordability CheckLobbyGold(int goldValue, bool withMessage);
// The current run's badges against badgeValue; the text is the key "토스트_뱃지부족".
Affordability CheckIngameBadge(int badgeValue, bool withMessage);

// Stamina now: the stored value plus what regenerated since its charge time at the server clock, never
// past the automatic-fill limit, and at most the cap. A stored value at or above the cap reads as the cap,
// one at or above the fill limit as itself. Missing or unusable stamina settings mean no regeneration.
// Logs "current stamina : <n>" when it computed regeneration. 0 without a profile.
std::int64_t GetCurrentStamina();
// When the next regeneration step falls due: the server clock's now once stamina is above the fill limit
// or the cap (or nothing regenerates), otherwise the charge time plus one step more than the whole steps
// elapsed since it.
engine::DateTime GetStaminaTimeTrackerSettingTime();

// The time left until `moment` at the server clock as a number and its unit text, joined with no space:
// whole days when there is at least one, else minutes when under an hour (zero or negative once past),
// else hours.
std::string GetRemainTimeExpress(engine::DateTime moment);

// The next reset after `moment` by a rule text: "없음" never (the largest date), "매일" the next 00:00,
// "시즌" the end of the latest multiplayer season started at the server clock's now, "월요일" .. "일요일"
// the next 00:00 of that weekday (a week later on that weekday itself). Any other text is a format error;
// "시즌" with no season started yet is an error too.
engine::Result<engine::DateTime> GetExpireTimeFromFormat(engine::DateTime moment, std::string_view rule);
// The time from the server clock's now to the next reset by a rule, both on that one clock (a device clock
// set wrong moves neither).
engine::Result<TimeSpan> NextResetTime(std::string_view rule);

// `count` distinct integers from min (inclusive) to max (exclusive) in the order drawn, using the shared
// generator (seeded once by default). Asked for more than the range holds, all of it; an empty range or a
// count below 1 gives none.
std::vector<int> GetRandomInt(int count, int min, int max);
// The same with a given generator.
std::vector<int> GetRandomInt(int count, int min, int max, std::mt19937& generator);

// A text that reads as a 32-bit integer (surrounding blanks and one leading sign allowed) as the number
// with thousands separators ("-1000" -> "-1,000"); any other text unchanged.
std::string ToCurrency(std::string_view text);
// The first run of characters that are each an ASCII digit or '-'; empty when there is none.
std::string OnlyDigit(std::string_view text);
// OnlyDigit of the text as a 32-bit integer; an error when that run is empty, holds a misplaced '-' or is
// out of range.
engine::Result<int> ToInt(std::string_view text);

// The public field of `record` named `name`, as the record would write it; nothing, with an error logged,
// when the record has no such field.
template <engine::Record T>
std::optional<nlohmann::ordered_json> GetPropertyVlaue(const T& record, std::string_view name) {
    const engine::RecordInfo& info = engine::RecordInfoOf<T>();
    const engine::FieldInfo* field = info.Find(name);
    if (!field) {
        CurrencyLog.Error(fmt::format("GetPropertyVlaue: {} has no property \"{}\"", info.TypeName(), name));
        return std::nullopt;
    }
    nlohmann::ordered_json out;
    field->Write(&record, out);
    return out;
}

// The same field read as an integer; nothing, with an error logged, when it is missing or not a number.
template <engine::Record T> std::optional<std::int64_t> GetPropertyVlaueInt(const T& record, std::string_view name) {
    std::optional<nlohmann::ordered_json> value = GetPropertyVlaue(record, name);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_number_integer()) {
        CurrencyLog.Error(fmt::format("GetPropertyVlaue: \"{}\" is no integer: {}", name, value->dump()));
        return std::nullopt;
    }
    return value->get<std::int64_t>();
}

} // namespace util
