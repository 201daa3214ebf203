/*
 * Decides whether the player can pay a price, computes regenerating stamina and reset times, and
 * holds helpers for random picks and number text. Each balance check fetches its profile or run
 * first, then passes the balance to one shared comparison that builds the shortage text only on
 * request. Stamina is never written back here: it is derived on each call from the stored value,
 * the last charge time and the global settings. Time answers depend on the shared clock, so two
 * calls can differ.
 */
#include "state/rules/CurrencyRules.h"

#include "data/Table.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableCommonMultiPlayInfo.h"
#include "data/tables/TableGlobalData.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "ui/StringHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <utility>

namespace util {
namespace {

// Short, with the text only when the caller asked for it (naming the item reads the tables).
template <class MakeText>
Affordability Short(bool withMessage, MakeText makeText) {
    return {false, withMessage ? makeText() : std::string()};
}

template <class MakeText>
Affordability Decide(std::int64_t balance, std::int64_t required, bool withMessage, MakeText makeText) {
    // An equal balance is enough: 100 pays a price of 100, 99 does not.
    if (balance >= required) {
        return {true, {}};
    }
    return Short(withMessage, makeText);
}

// The profile stays owned by the global client data, so callers only borrow it for the length of
// their call. The rule name serves the log alone.
const Qorvel::UserInfo* Profile(std::string_view rule) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    const Qorvel::UserInfo* profile = data ? data->UserInfo.get() : nullptr;
    if (!profile) {
        CurrencyLog.Warning(fmt::format("{}: no signed-in profile", rule));
    }
    return profile;
}

// The localized name of the common item of (type, id); the id itself when its row is missing.
std::string CommonItemName(std::int32_t type, std::string_view id) {
    const TableCommonItemInfo* table = Table::Get<TableCommonItemInfo>();
    const Qorvel::CommonItemData* row = table ? table->Get(type, id) : nullptr;
    if (!row) {
        CurrencyLog.Warning(fmt::format("데이터 없음: {}:{}", type, id));
        return std::string(id);
    }
    return StringHelper::GetString(row->NameKey);
}

int GlobalValue(Qorvel::Global_Data id) {
    const TableGlobalData* table = Table::Get<TableGlobalData>();
    // -1 for a table that is not loaded makes Regenerates fail, which is what keeps the stamina
    // arithmetic from dividing by it.
    return table ? table->GetGlobalDataValue(static_cast<int>(id)) : -1;
}

// The four stamina values; a missing row reads -1.
struct StaminaSettings {
    std::int64_t Max = -1;      // the cap
    std::int64_t Full = -1;     // regeneration stops here
    std::int64_t StepTime = -1; // seconds per step
    std::int64_t StepValue = -1;

    // Without a usable limit, step length or step size nothing regenerates (and nothing is divided by 0).
    bool Regenerates() const { return Full >= 0 && StepTime > 0 && StepValue > 0; }
};

StaminaSettings ReadStaminaSettings() {
    StaminaSettings settings;
    settings.Max = GlobalValue(Qorvel::Global_Data::MAX_STAMINA_VALUE);
    settings.Full = GlobalValue(Qorvel::Global_Data::AUTO_FULL_STAMINA_VALUE);
    settings.StepTime = GlobalValue(Qorvel::Global_Data::STAMINA_RECOVERY_TIME);
    settings.StepValue = GlobalValue(Qorvel::Global_Data::STAMINA_RECOVERY_VALUE);
    // Max is not part of this test: without it stamina still regenerates, just with no upper cap
    // applied.
    if (!settings.Regenerates()) {
        CurrencyLog.Warning(fmt::format("stamina settings unusable (full {}, step {} s, value {}): no regeneration",
                                        settings.Full, settings.StepTime, settings.StepValue));
    }
    return settings;
}

std::int64_t CurrentStamina(const Qorvel::UserInfo& profile, const StaminaSettings& settings) {
    const std::int64_t stored = profile.Stamina;
    if (settings.Max >= 0 && stored >= settings.Max) {
        return settings.Max;
    }
    // Stamina stored between Full and Max is returned as it is; regeneration neither adds to it
    // nor pulls it down to Full.
    if (!settings.Regenerates() || stored >= settings.Full) {
        return stored;
    }
    // A charge time ahead of the clock has regenerated nothing yet.
    const double elapsed = std::max(0.0, TimeManager::GetCurrentDateTime().SecondsSince(profile.StaminaLastChargeTime));
    // The gain is proportional to time, not counted in whole steps. With 300 s per step, 10 per
    // step and 50 stored, 150 s give 5 and the result is 55.
    double gained = elapsed / static_cast<double>(settings.StepTime) * static_cast<double>(settings.StepValue);
    // Capped before the conversion to an integer, so a very long absence cannot exceed Full or the
    // integer's range. The conversion then cuts off the fraction, so 52.5 reads as 52.
    gained = std::min(gained, static_cast<double>(settings.Full - stored));
    const auto current = static_cast<std::int64_t>(static_cast<double>(stored) + gained);
    CurrencyLog.Info(fmt::format("current stamina : {}", current));
    return current;
}

bool ParseInt32(std::string_view text, int& out) {
    if (text.empty()) {
        return false;
    }
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars takes a leading '-' but no '+', so the plus is stepped over by hand. The extra
    // test refuses "+" alone and "+-5", which would otherwise read as -5.
    if (*begin == '+') {
        ++begin;
        if (begin == end || *begin == '-') {
            return false;
        }
    }
    const auto [stop, error] = std::from_chars(begin, end, out);
    return error == std::errc() && stop == end;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The weekday number (일 0 .. 토 6) named by a text of the form "<day>요일", or -1.
int WeekdayOfRule(std::string_view rule) {
    static constexpr std::array<std::string_view, 7> names{"일요일", "월요일", "화요일", "수요일",
                                                           "목요일", "금요일", "토요일"};
    for (std::size_t day = 0; day < names.size(); ++day) {
        if (rule == names[day]) {
            return static_cast<int>(day);
        }
    }
    return -1;
}

std::mt19937& SharedGenerator() {
    // Seeded once, on the first call; every later draw advances this same state.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

Affordability CheckCurrency(Define::ITEM_TYPE type, std::string_view id, std::int64_t value, bool withMessage) {
    const Qorvel::UserInfo* profile = Profile("CheckCurrency");
    if (!profile) {
        return {};
    }
    // Kept optional to tell "no stack" from a stack of 0: for a price of 0, a token stack with
    // Count 0 passes while a missing stack is short.
    std::optional<std::int64_t> balance;
    switch (type) {
    case Define::ITEM_TYPE::ITEM_TYPE_CASH:
        // Both balances count towards a cash price: Cash 30 and PaidCash 20 cover 50. The paid
        // kind below looks at PaidCash alone.
        balance = profile->Cash + profile->PaidCash;
        break;
    case Define::ITEM_TYPE::ITEM_TYPE_PAID_CASH:
        balance = profile->PaidCash;
        break;
    case Define::ITEM_TYPE::ITEM_TYPE_GOLD:
        balance = profile->Gold;
        break;
    case Define::ITEM_TYPE::ITEM_TYPE_TOKEN:
        for (const auto& item : profile->UserItemList) {
            // The first stack with this type and id decides; later ones are not added to it.
            if (item.ItemType == type && item.ItemId == id) {
                balance = item.Count;
                break;
            }
        }
        break;
    default:
        break;
    }
    const auto message = [&] {
        return StringHelper::GetStringFormat(ShortageKey, CommonItemName(static_cast<std::int32_t>(type), id));
    };
    if (!balance) { // no stack of the token, or a kind that is no currency
        return Short(withMessage, message);
    }
    return Decide(*balance, value, withMessage, message);
}

Affordability CheckTotalCash(std::int64_t value, bool withMessage) {
    const Qorvel::UserInfo* profile = Profile("CheckTotalCash");
    if (!profile) {
        return {};
    }
    return Decide(profile->Cash + profile->PaidCash, value, withMessage, [] {
        return CommonItemName(static_cast<std::int32_t>(Define::ITEM_TYPE::ITEM_TYPE_CASH), "0") + "이(가) 부족합니다.";
    });
}

Affordability CheckLobbyGold(int goldValue, bool withMessage) {
    const Qorvel::UserInfo* profile = Profile("CheckLobbyGold");
    if (!profile) {
        return {};
    }
    return Decide(profile->Gold, goldValue, withMessage, [] { return std::string("골드가 부족합니다."); });
}

Affordability CheckIngameBadge(int badgeValue, bool withMessage) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    const Qorvel::InGameInfo* run = data ? data->InGameInfo.get() : nullptr;
    if (!run) {
        CurrencyLog.Warning("CheckIngameBadge: no current run");
        return {};
    }
    return Decide(run->IngameBadge, badgeValue, withMessage, [] { return std::string(BadgeShortageKey); });
}

std::int64_t GetCurrentStamina() {
    const Qorvel::UserInfo* profile = Profile("GetCurrentStamina");
    if (!profile) {
        return 0;
    }
    return CurrentStamina(*profile, ReadStaminaSettings());
}

engine::DateTime GetStaminaTimeTrackerSettingTime() {
    const engine::DateTime now = TimeManager::GetCurrentDateTime();
    const Qorvel::UserInfo* profile = Profile("GetStaminaTimeTrackerSettingTime");
    if (!profile) {
        return now;
    }
    const StaminaSettings settings = ReadStaminaSettings();
    const std::int64_t current = CurrentStamina(*profile, settings);
    // Without regeneration there is no next step to wait for, and a usable step length is also
    // needed for the division below.
    if (!settings.Regenerates() || current > settings.Full || (settings.Max >= 0 && current > settings.Max)) {
        return now;
    }
    const engine::DateTime charged = profile->StaminaLastChargeTime;
    const double elapsed = std::max(0.0, now.SecondsSince(charged));
    const auto steps = static_cast<std::int64_t>(elapsed / static_cast<double>(settings.StepTime));
    // One step past the whole steps already elapsed, so the moment lies after now when the charge
    // time is not ahead of the clock. With 300 s steps, 750 s elapsed gives 2 whole steps and a
    // result 900 s after the charge; exactly 600 s also gives 900.
    return charged.AddSeconds(static_cast<double>((steps + 1) * settings.StepTime));
}

std::string GetRemainTimeExpress(engine::DateTime moment) {
    const TimeSpan left(moment.Ticks() - TimeManager::GetCurrentDateTime().Ticks());
    const TimeSpanParts parts = TimeSpanParts::Of(left);
    // Only the largest unit is shown and the rest is dropped: 1 day 5 hours reads as 1 day, 5
    // hours 59 minutes as 5 hours. Under an hour the minutes are shown, 0 included.
    if (parts.Days > 0) {
        return fmt::format("{}{}", parts.Days, StringHelper::GetString(RemainDayKey));
    }
    if (parts.Hours <= 0) {
        return fmt::format("{}{}", parts.Minutes, StringHelper::GetString(RemainMinuteKey));
    }
    return fmt::format("{}{}", parts.Hours, StringHelper::GetString(RemainHourKey));
}

engine::Result<engine::DateTime> GetExpireTimeFromFormat(engine::DateTime moment, std::string_view rule) {
    // The time of day is cut off, so the daily and weekday rules give the start of a day. The
    // season rule ignores the moment and returns the end time from its row.
    const engine::DateTime day = moment.Date();
    if (rule == "없음") {
        return engine::DateTime::MaxValue();
    }
    if (rule == "매일") {
        return day.AddDays(1);
    }
    if (rule == "시즌") {
        const TableCommonMultiPlayInfo* seasons = Table::Get<TableCommonMultiPlayInfo>();
        const Qorvel::CommonMultiPlayInfoData* season = seasons ? seasons->GetLastCommonMultiPlay() : nullptr;
        if (!season) {
            CurrencyLog.Warning("reset rule 시즌: no season has started");
            return engine::MakeError("no multiplayer season has started");
        }
        return season->SeasonEndTime;
    }
    const int weekday = WeekdayOfRule(rule);
    if (weekday < 0) {
        return engine::MakeError(fmt::format("reset rule in no known format: \"{}\"", rule));
    }
    int days = weekday - day.DayOfWeek();
    // A weekday already past or equal to today moves to next week. From Wednesday (3), Monday (1)
    // gives -2 and so 5 days; Wednesday itself gives 0 and so 7.
    if (days <= 0) {
        days += 7;
    }
    return day.AddDays(days);
}

engine::Result<TimeSpan> NextResetTime(std::string_view rule) {
    const engine::DateTime now = TimeManager::GetCurrentDateTime();
    engine::Result<engine::DateTime> reset = GetExpireTimeFromFormat(now, rule);
    if (!reset) {
        return std::move(reset).TakeError();
    }
    // Not clamped: the span is negative when the season's end time already lies behind now.
    return TimeSpan(reset.Value().Ticks() - now.Ticks());
}

std::vector<int> GetRandomInt(int count, int min, int max) {
    return GetRandomInt(count, min, max, SharedGenerator());
}

std::vector<int> GetRandomInt(int count, int min, int max, std::mt19937& generator) {
    std::vector<int> pool;
    // The whole half-open range is laid out first, so time and memory follow its width and not
    // count. An empty or reversed range leaves the pool empty.
    for (std::int64_t value = min; value < max; ++value) {
        pool.push_back(static_cast<int>(value));
    }
    // Cutting count to the pool size also keeps the pool filled during every draw; on an empty
    // one, size() - 1 would wrap around. A negative count passes through and yields no picks.
    if (count > static_cast<int>(pool.size())) {
        CurrencyLog.Warning(
            fmt::format("GetRandomInt: {} distinct values asked of [{}, {}); giving {}", count, min, max, pool.size()));
        count = static_cast<int>(pool.size());
    }
    std::vector<int> picks;
    picks.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
        const std::size_t index = pick(generator);
        picks.push_back(pool[index]);
        // Removing the drawn value is what makes the picks distinct: from 1, 2, 3, drawing index 1
        // gives 2 and leaves 1, 3.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return picks;
}

std::string ToCurrency(std::string_view text) {
    int number = 0;
    if (!ParseInt32(TrimBlanks(text), number)) {
        // Text that is no 32-bit integer comes back untouched, with its surrounding blanks.
        return std::string(text);
    }
    // Widened to 64 bits before negating, because the lowest int has no positive counterpart in 32
    // bits.
    const std::string digits = std::to_string(number < 0 ? -static_cast<std::int64_t>(number) : number);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: for 1234567 a separator goes in at i = 1 (6 left) and i
        // = 4 (3 left), giving groups of 1, 3 and 3.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped.push_back(StringHelper::GetCultureInfo().NumberGroupSeparator);
        }
        grouped.push_back(digits[i]);
    }
    return number < 0 ? "-" + grouped : grouped;
}

std::string OnlyDigit(std::string_view text) {
    const auto isDigitOrMinus = [](char c) { return (c >= '0' && c <= '9') || c == '-'; };
    const auto first = std::find_if(text.begin(), text.end(), isDigitOrMinus);
    // Takes the first unbroken run only: "Lv.12/30" gives "12". Without a digit or minus both
    // iterators reach the end and the result is empty.
    const auto last = std::find_if_not(first, text.end(), isDigitOrMinus);
    return std::string(first, last);
}

engine::Result<int> ToInt(std::string_view text) {
    const std::string digits = OnlyDigit(text);
    int number = 0;
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The run may still be no number: "-" alone fails to parse, "5-3" stops after the 5, and a
    // value too large for int sets the error. All of them end in the same error, which quotes the
    // original text.
    if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size()) {
        return engine::MakeError(fmt::format("no 32-bit integer in \"{}\"", text));
    }
    return number;
}

} // namespace util
