/*
 * Checks the rules around currencies: affordability and shortage texts, stamina regeneration,
 * reset times, random picks, number texts and field access by name. Most tests call Load first,
 * which writes and loads the tables, sets the server clock and signs in a fresh profile. They then
 * change that profile or the clock and call the util functions, which read both through the
 * singletons. Expected values follow from the small table constants at the top, so a change there
 * shifts the results of several tests.
 */
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"
#include "state/rules/CurrencyRules.h"

#include "data/StringSourceBinding.h"
#include "data/rows/CharacterData.h"
#include "engine/Engine.h"
#include "state/ClientGlobalData.h"
#include "support/Clocks.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "ui/TimeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

// Dereferences the result unchecked, so the parts must form a real date.
engine::DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return *engine::DateTime::FromParts(year, month, day, hour, minute, second);
}

Qorvel::UserItem Item(std::int64_t seq, Define::ITEM_TYPE type, std::string id, std::int64_t count) {
    Qorvel::UserItem item;
    item.Seq = seq;
    item.ItemType = type;
    item.ItemId = std::move(id);
    item.Count = count;
    return item;
}

// The shortage text is a template: {0} takes the item's name, so "{0} 부족" with "골드" reads "골드 부족".
// The item names are themselves entries here, reached through the NameKey of CommonItems.
constexpr char StringsKr[] = R"({
    "공용": [
        {"Id": "공용스트링_남은시간_일", "Value": "일"},
        {"Id": "공용스트링_남은시간_시간", "Value": "시간"},
        {"Id": "공용스트링_남은시간_분", "Value": "분"},
        {"Id": "아웃게임_상점_구매안내_재화부족", "Value": "{0} 부족"},
        {"Id": "아이템_이름_캐시", "Value": "다이아"},
        {"Id": "아이템_이름_유료캐시", "Value": "유료다이아"},
        {"Id": "아이템_이름_골드", "Value": "골드"},
        {"Id": "아이템_이름_제작토큰", "Value": "제작토큰"}
    ]
})";

// Rows are found by type and id together, since three of them share the id "0". Type 4, the gem,
// has no row, which the shortage test relies on.
constexpr char CommonItems[] = R"([
    {"Type": 0, "ID": "0", "NameKey": "아이템_이름_캐시"},
    {"Type": 1, "ID": "0", "NameKey": "아이템_이름_유료캐시"},
    {"Type": 2, "ID": "0", "NameKey": "아이템_이름_골드"},
    {"Type": 9, "ID": "TOKEN_CRAFT", "NameKey": "아이템_이름_제작토큰"},
    {"Type": 9, "ID": "TOKEN_EVENT", "NameKey": "아이템_이름_제작토큰"}
])";

// Stamina cap 100, fill limit 60, 2 points every 300 s.
constexpr char StaminaSettings[] = R"([
    {"Id": 3, "Value": 100}, {"Id": 4, "Value": 60}, {"Id": 5, "Value": 300}, {"Id": 6, "Value": 2}
])";

// The gap from 1 to 10 January 2027 is deliberate: it lets a test put the clock between two
// seasons.
constexpr char Seasons[] = R"([
    {"Id": 1, "SeasonStartTime": "2026-12-01 00:00:00", "SeasonEndTime": "2027-01-01 00:00:00"},
    {"Id": 2, "SeasonStartTime": "2027-01-10 00:00:00", "SeasonEndTime": "2027-02-10 00:00:00"}
])";

// A signed-in profile, the rule tables and a server clock set to a chosen moment.
class CurrencyRulesTest : public testing::Test {
protected:
    void SetUp() override { BindStringSource(); }

    // The clock is static and outlives the fixture, so it is set back here to keep a moment chosen
    // by one test out of the next.
    void TearDown() override { TimeManager::SetUTCStandard(0); }

    // Writes the tables (stamina settings as given), loads them and signs a fresh profile in.
    Qorvel::UserInfo& Load(std::string_view globalData = StaminaSettings) {
        _folder.Write("String_KR.json", StringsKr);
        _folder.Write("Common_Item.json", CommonItems);
        _folder.Write("GlobalData.json", globalData);
        _folder.Write("Common_MultiPlay_Info.json", Seasons);
        // Must follow the writes above, as it reads the files from the folder.
        _tables.LoadAll();
        SetNow(At(2026, 12, 26, 12, 0, 0));
        _data = ClientGlobalData::Instance();
        // Each call replaces the profile. The returned reference points into this object, so a
        // reference from an earlier Load must not be used after a later one.
        _data->UserInfo = std::make_shared<Qorvel::UserInfo>();
        return *_data->UserInfo;
    }

    // Goes through Unix seconds, so fractions of a second are lost.
    static void SetNow(engine::DateTime now) { TimeManager::SetUTCStandard(now.ToUnixSeconds()); }

    // Order matters here: the capture hears everything built after it, and _tables takes the path
    // of _folder, which therefore has to exist first.
    testsupport::LogCapture _log;
    engine::Engine _engine;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path(), Define::LangType::KR};
    ClientGlobalData* _data = nullptr;
};

// ---- affordability

TEST_F(CurrencyRulesTest, CheckCurrencyComparesTheBalanceOfEachKind) {
    Qorvel::UserInfo& profile = Load();
    profile.Cash = 30;
    profile.PaidCash = 20;
    profile.Gold = 500;
    // Two stacks share an id, and only the first one found counts. The balance is 5, not 55, which
    // is why a price of 6 is refused below.
    profile.UserItemList.push_back(Item(1, Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_CRAFT", 5));
    profile.UserItemList.push_back(Item(2, Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_CRAFT", 50)); // not counted
    profile.UserItemList.push_back(Item(3, Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_A", 9));

    struct Case {
        Define::ITEM_TYPE Type;
        const char* Id;
        std::int64_t Price;
        bool Affordable;
    };
    const Case cases[] = {
        {Define::ITEM_TYPE::ITEM_TYPE_CASH, "0", 50, true}, // free plus paid cash
        {Define::ITEM_TYPE::ITEM_TYPE_CASH, "0", 51, false},
        {Define::ITEM_TYPE::ITEM_TYPE_PAID_CASH, "0", 50, false}, // paid cash alone
        {Define::ITEM_TYPE::ITEM_TYPE_PAID_CASH, "0", 20, true},
        {Define::ITEM_TYPE::ITEM_TYPE_GOLD, "0", 500, true},
        {Define::ITEM_TYPE::ITEM_TYPE_GOLD, "0", 501, false},
        {Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_CRAFT", 5, true},
        {Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_CRAFT", 6, false},
        {Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_EVENT", 0, false}, // no stack: short even for nothing
        {Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_A", 1, false},         // no currency kind
        {Define::ITEM_TYPE::ITEM_TYPE_STAMINA, "0", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Id) + " " + std::to_string(c.Price));
        // The last argument asks for a shortage text; with false even a refused price leaves
        // Shortage empty.
        const util::Affordability answer = util::CheckCurrency(c.Type, c.Id, c.Price, false);
        EXPECT_EQ(answer.Affordable, c.Affordable);
        // The answer also converts to bool, and that has to agree with its Affordable field.
        EXPECT_EQ(static_cast<bool>(answer), c.Affordable);
        EXPECT_EQ(answer.Shortage, "") << "no text unless asked";
    }
}

TEST_F(CurrencyRulesTest, ShortageMessagesNameTheItemThroughItsCommonRow) {
    Qorvel::UserInfo& profile = Load();
    profile.Cash = 30;
    profile.PaidCash = 20;

    // The price equals free plus paid cash, 30 + 20, so this is the exact limit at which no text
    // may appear even though one was asked for.
    const util::Affordability enough = util::CheckCurrency(Define::ITEM_TYPE::ITEM_TYPE_CASH, "0", 50, true);
    EXPECT_TRUE(enough.Affordable);
    EXPECT_EQ(enough.Shortage, "") << "nothing to tell when it is affordable";

    struct Case {
        Define::ITEM_TYPE Type;
        const char* Id;
        std::int64_t Price;
        const char* Text;
    };
    const Case cases[] = {
        {Define::ITEM_TYPE::ITEM_TYPE_PAID_CASH, "0", 50, "유료다이아 부족"},
        {Define::ITEM_TYPE::ITEM_TYPE_TOKEN, "TOKEN_CRAFT", 1, "제작토큰 부족"},
        {Define::ITEM_TYPE::ITEM_TYPE_GEM, "GEM_A", 1, "GEM_A 부족"}, // no common row for a gem: the id stands in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        const util::Affordability answer = util::CheckCurrency(c.Type, c.Id, c.Price, true);
        EXPECT_FALSE(answer.Affordable);
        EXPECT_EQ(answer.Shortage, c.Text);
    }
    // The failed lookup names its key as type and id, 4 and GEM_A, and the caller still gets a
    // usable text.
    EXPECT_TRUE(_log.HasWarning("데이터 없음: 4:GEM_A"));
}

TEST_F(CurrencyRulesTest, TotalCashGoldAndBadgeChecksShowTheirOwnTexts) {
    Qorvel::UserInfo& profile = Load();
    profile.Cash = 30;
    profile.PaidCash = 20;
    profile.Gold = 100;
    _data->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
    // Badges belong to the current run, not to the profile, so this check needs InGameInfo as
    // well.
    _data->InGameInfo->IngameBadge = 30;

    struct Case {
        std::string Name;
        // The price is the balance plus extra: 0 asks for exactly what is there, 1 for one more.
        std::function<util::Affordability(int extra, bool withMessage)> Check;
        std::string Text;
    };
    const Case cases[] = {
        {"TotalCash", [](int extra, bool with) { return util::CheckTotalCash(50 + extra, with); },
         "다이아이(가) 부족합니다."},
        {"LobbyGold", [](int extra, bool with) { return util::CheckLobbyGold(100 + extra, with); },
         "골드가 부족합니다."},
        {"IngameBadge", [](int extra, bool with) { return util::CheckIngameBadge(30 + extra, with); },
         "토스트_뱃지부족"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const util::Affordability enough = c.Check(0, true);
        EXPECT_TRUE(enough.Affordable);
        EXPECT_EQ(enough.Shortage, "");
        const util::Affordability told = c.Check(1, true);
        EXPECT_FALSE(told.Affordable);
        EXPECT_EQ(told.Shortage, c.Text);
        const util::Affordability quiet = c.Check(1, false);
        EXPECT_FALSE(quiet.Affordable);
        EXPECT_EQ(quiet.Shortage, "");
    }
}

TEST_F(CurrencyRulesTest, WithoutAProfileOrRunNothingIsAffordableAndNothingIsShown) {
    Load();
    // Load has just signed a profile in, so it is taken away again. All prices below are 0, which
    // shows that a missing profile is refused before any amounts are compared.
    _data->UserInfo.reset();
    const util::Affordability answers[] = {
        util::CheckCurrency(Define::ITEM_TYPE::ITEM_TYPE_GOLD, "0", 0, true),
        util::CheckTotalCash(0, true),
        util::CheckLobbyGold(0, true),
        util::CheckIngameBadge(0, true), // no run either
    };
    for (const util::Affordability& answer : answers) {
        EXPECT_FALSE(answer.Affordable);
        EXPECT_EQ(answer.Shortage, "") << "nothing to tell";
    }
    EXPECT_TRUE(_log.HasWarning("no signed-in profile"));
    EXPECT_TRUE(_log.HasWarning("no current run"));
}

// ---- stamina

TEST_F(CurrencyRulesTest, CurrentStaminaRegeneratesWithoutRoundingPerStep) {
    Qorvel::UserInfo& profile = Load();
    // The server clock stands at a fixed moment, so every case measures from the same now.
    const engine::DateTime now = TimeManager::GetCurrentDateTime();
    struct Case {
        std::int64_t Stored;
        double SecondsAgo;
        std::int64_t Expected;
    };
    // The gain is seconds / 300 * 2, truncated, then limited to 60. For 299 s that is 1.99, so 1
    // point and 11 in all; for 59 stored and 100000 s it would be 666 points, cut to a total of
    // 60. Values already above 60 are not pulled down to it, only to the cap of 100.
    const Case cases[] = {
        {10, 450, 13},    // 450 / 300 * 2 = 3 points, not 2
        {10, 299, 11},    // 1.99 truncated
        {10, 0, 10},      //
        {10, -600, 10},   // a charge time ahead of the clock regenerates nothing
        {59, 100000, 60}, // never past the fill limit
        {60, 100000, 60}, // at the fill limit it stays
        {70, 100000, 70}, // above it, no regeneration
        {100, 0, 100},    // at the cap
        {150, 0, 100},    // above the cap reads as the cap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Stored) + " after " + std::to_string(c.SecondsAgo) + " s");
        profile.Stamina = c.Stored;
        // A negative SecondsAgo puts the charge time ahead of the clock.
        profile.StaminaLastChargeTime = now.AddSeconds(-c.SecondsAgo);
        EXPECT_EQ(util::GetCurrentStamina(), c.Expected);
    }
    EXPECT_TRUE(_log.HasInfo("current stamina : 13"));
}

// At the fill limit and at the cap the stored value is returned directly. The absent message is
// the only visible sign that the computation was skipped.
TEST_F(CurrencyRulesTest, TheLogIsWrittenOnlyWhenRegenerationIsComputed) {
    Qorvel::UserInfo& profile = Load();
    profile.Stamina = 60;
    EXPECT_EQ(util::GetCurrentStamina(), 60);
    profile.Stamina = 100;
    EXPECT_EQ(util::GetCurrentStamina(), 100);
    EXPECT_EQ(_log.Count(engine::LogLevel::Info, "current stamina"), 0);
}

TEST_F(CurrencyRulesTest, NextStaminaStepFollowsTheWholeStepsElapsed) {
    Qorvel::UserInfo& profile = Load();
    const engine::DateTime now = TimeManager::GetCurrentDateTime();
    struct Case {
        std::int64_t Stored;
        double SecondsAgo;
        double ExpectedAfterCharge; // seconds after the charge time; negative: the clock's now
    };
    // The result is the charge time plus (whole steps gone + 1) * 300 s. After 650 s two steps are
    // gone, giving 3 * 300 = 900; after exactly 300 s one is gone, giving 600. It is thus later
    // than now, except above the fill limit, where now itself is returned.
    const Case cases[] = {
        {10, 10, 300},  // next step of a 300 s pace
        {10, 650, 900}, // two whole steps gone
        {10, 300, 600}, // exactly at a step: the following one
        {60, 10, 300},  // at the fill limit the step time is still given
        {70, 10, -1},   // above the fill limit: now
        {150, 10, -1},  // above the cap: now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Stored) + " after " + std::to_string(c.SecondsAgo) + " s");
        profile.Stamina = c.Stored;
        profile.StaminaLastChargeTime = now.AddSeconds(-c.SecondsAgo);
        const engine::DateTime expected =
            c.ExpectedAfterCharge < 0 ? now : profile.StaminaLastChargeTime.AddSeconds(c.ExpectedAfterCharge);
        EXPECT_EQ(util::GetStaminaTimeTrackerSettingTime(), expected);
    }
}

// The elapsed time is divided by the step time from the table, so a missing or zero row must be
// caught first. The same goes for a missing fill limit: stamina stays as stored, the next step is
// now, and a warning explains why.
TEST_F(CurrencyRulesTest, MissingOrZeroStaminaSettingsMeanNoRegenerationInsteadOfDividingByZero) {
    const char* settings[] = {
        "[]",                                                                          // every row missing
        R"([{"Id": 3, "Value": 100}, {"Id": 4, "Value": 60}, {"Id": 6, "Value": 2}])", // no step time
        R"([{"Id": 3, "Value": 100}, {"Id": 4, "Value": 60}, {"Id": 5, "Value": 0}, {"Id": 6, "Value": 2}])",
        R"([{"Id": 3, "Value": 100}, {"Id": 5, "Value": 300}, {"Id": 6, "Value": 2}])", // no fill limit
    };
    for (const char* table : settings) {
        SCOPED_TRACE(table);
        // Loads anew for each table, so the reference is taken inside the loop and points at the
        // current profile.
        Qorvel::UserInfo& profile = Load(table);
        const engine::DateTime now = TimeManager::GetCurrentDateTime();
        profile.Stamina = 10;
        profile.StaminaLastChargeTime = now.AddSeconds(-100000);
        EXPECT_EQ(util::GetCurrentStamina(), 10);
        EXPECT_EQ(util::GetStaminaTimeTrackerSettingTime(), now);
        EXPECT_TRUE(_log.HasWarning("no regeneration"));
        // Without this, a warning from one table would satisfy the check for the next.
        _log.Clear();
    }
    // Without a cap row a high stored value stays as it is (not -1).
    Qorvel::UserInfo& profile = Load("[]");
    profile.Stamina = 500;
    EXPECT_EQ(util::GetCurrentStamina(), 500);
}

// ---- time texts and resets

TEST_F(CurrencyRulesTest, RemainingTimeIsShownInItsLargestWholeUnit) {
    Load();
    const engine::DateTime now = TimeManager::GetCurrentDateTime();
    struct Case {
        double SecondsAhead;
        const char* Expected;
    };
    // Only the largest unit is shown and the rest is cut off, not rounded: 29 hours read as "1일"
    // and 5 hours 10 minutes as "5시간". Below a minute the text is "0분", as there is no unit for
    // seconds.
    const Case cases[] = {
        {(24 + 5) * 3600.0, "1일"}, {5 * 3600.0 + 10 * 60, "5시간"}, {50 * 60.0, "50분"}, {59.0, "0분"},
        {-30 * 60.0, "-30분"}, // a moment in the past
    };
    for (const Case& c : cases) {
        EXPECT_EQ(util::GetRemainTimeExpress(now.AddSeconds(c.SecondsAhead)), c.Expected) << c.SecondsAhead;
    }
}

TEST_F(CurrencyRulesTest, ResetRulesGiveTheNextResetAtMidnight) {
    Load();
    // 2026-12-27 is a Sunday, 2026-12-28 a Monday.
    struct Case {
        engine::DateTime Moment;
        const char* Rule;
        engine::DateTime Expected;
    };
    // The reset is the first matching midnight strictly after the moment, so Monday at 00:00 under
    // the Monday rule already gives the following Monday. The other rows cross a year end and
    // reach 29 February in a leap year. The rule "없음" means no reset and gives the largest date.
    const Case cases[] = {
        {At(2026, 12, 28, 10, 0), "월요일", At(2027, 1, 4)}, // on the day itself: a week later
        {At(2026, 12, 27, 15, 0), "월요일", At(2026, 12, 28)},
        {At(2026, 12, 28, 0, 0), "월요일", At(2027, 1, 4)},
        {At(2026, 12, 26, 9, 0), "일요일", At(2026, 12, 27)},
        {At(2026, 12, 27, 9, 0), "토요일", At(2027, 1, 2)},
        {At(2026, 12, 31, 9, 0), "금요일", At(2027, 1, 1)},
        {At(2026, 12, 27, 23, 59), "매일", At(2026, 12, 28)},
        {At(2028, 2, 28, 12, 0), "매일", At(2028, 2, 29)},
        {At(2026, 12, 27, 9, 0), "없음", engine::DateTime::MaxValue()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Rule) + " at " + c.Moment.ToIsoString());
        engine::Result<engine::DateTime> reset = util::GetExpireTimeFromFormat(c.Moment, c.Rule);
        // Stops before Value(), which is only meaningful on a successful result.
        ASSERT_TRUE(reset.Ok());
        EXPECT_EQ(reset.Value(), c.Expected);
    }
}

TEST_F(CurrencyRulesTest, TheSeasonRuleUsesTheLatestStartedSeasonAtTheServerClock) {
    Load();
    // Lies before every season, so a rule that used this argument instead of the server clock
    // would find no season at all.
    const engine::DateTime ignored = At(2020, 1, 1);
    SetNow(At(2026, 12, 15));
    engine::Result<engine::DateTime> during = util::GetExpireTimeFromFormat(ignored, "시즌");
    ASSERT_TRUE(during.Ok());
    EXPECT_EQ(during.Value(), At(2027, 1, 1));

    SetNow(At(2027, 1, 5)); // between seasons: the season that ended
    engine::Result<engine::DateTime> between = util::GetExpireTimeFromFormat(ignored, "시즌");
    ASSERT_TRUE(between.Ok());
    EXPECT_EQ(between.Value(), At(2027, 1, 1));

    SetNow(At(2027, 1, 20));
    EXPECT_EQ(util::GetExpireTimeFromFormat(ignored, "시즌").Value(), At(2027, 2, 10));

    SetNow(At(2026, 11, 1)); // before the first season
    // With no season started there is no end date to give, and the result is a failure, not the
    // largest date that "없음" gives.
    EXPECT_FALSE(util::GetExpireTimeFromFormat(ignored, "시즌").Ok());
}

TEST_F(CurrencyRulesTest, OtherRuleTextsAreFormatErrors) {
    Load();
    // The text must match a rule exactly: shortened names, added blanks, a doubled syllable or a
    // blank in the middle are refused, not trimmed or guessed.
    for (const char* rule : {"", "월", "요일", "월요일 ", " 월요일", "월월요일", "Monday", "매주", "없 음"}) {
        engine::Result<engine::DateTime> reset = util::GetExpireTimeFromFormat(At(2026, 12, 27), rule);
        EXPECT_FALSE(reset.Ok()) << rule;
    }
    SetNow(At(2026, 12, 27));
    // NextResetTime passes the same failure on to its caller.
    EXPECT_FALSE(util::NextResetTime("daily").Ok());
}

TEST_F(CurrencyRulesTest, TimeToResetIsMeasuredOnTheServerClockAlone) {
    Load();
    SetNow(At(2026, 12, 27, 23, 0));
    // A device clock a day off changes nothing.
    testsupport::DeviceClockAt device(At(2026, 12, 28, 22, 0));
    engine::Result<TimeSpan> span = util::NextResetTime("매일");
    ASSERT_TRUE(span.Ok());
    // From 23:00 to midnight is one hour on the server clock. The device clock stands at 22:00 a
    // day later and would give two hours.
    EXPECT_EQ(span.Value(), std::chrono::hours(1));

    engine::Result<TimeSpan> weekly = util::NextResetTime("월요일"); // 2026-12-27 is a Sunday
    ASSERT_TRUE(weekly.Ok());
    EXPECT_EQ(weekly.Value(), std::chrono::hours(1));

    engine::Result<TimeSpan> never = util::NextResetTime("없음");
    ASSERT_TRUE(never.Ok());
    // No reset is the distance to the largest date, so callers get an enormous span and not an
    // error. It must not overflow into something small or negative, hence the check against a
    // thousand years.
    EXPECT_GT(never.Value(), std::chrono::hours(24 * 365 * 1000));
}

// ---- random picks

TEST_F(CurrencyRulesTest, RandomPicksAreDistinctValuesOfTheRange) {
    // A fixed seed makes a failure repeatable.
    std::mt19937 generator(20261226);
    const std::vector<int> picks = util::GetRandomInt(4, 0, 10, generator);
    ASSERT_EQ(picks.size(), 4u);
    // A set drops repeats, so an equal size proves that the picks are distinct.
    EXPECT_EQ(std::set<int>(picks.begin(), picks.end()).size(), 4u);
    for (int value : picks) {
        EXPECT_GE(value, 0);
        // The upper bound itself is excluded.
        EXPECT_LT(value, 10);
    }
    // A new generator is needed because the first has already moved on by drawing.
    std::mt19937 again(20261226);
    EXPECT_EQ(util::GetRandomInt(4, 0, 10, again), picks); // the same seed, the same picks

    // The range from -2 up to but not including 3 holds exactly five values, so asking for five
    // must return each once. Sorting removes the random order before comparing.
    std::vector<int> whole = util::GetRandomInt(5, -2, 3, generator);
    std::sort(whole.begin(), whole.end());
    EXPECT_EQ(whole, (std::vector<int>{-2, -1, 0, 1, 2}));

    EXPECT_EQ(util::GetRandomInt(1, 7, 8).size(), 1u); // the shared generator
    // With only 7 in the range the result is certain, even though the shared generator's state is
    // not.
    EXPECT_EQ(util::GetRandomInt(1, 7, 8).front(), 7);
}

// Distinct picks cannot outnumber the values in the range, so the count is cut from 12 to 10 and a
// warning is logged, rather than searching forever for an eleventh value. Empty or reversed ranges
// and counts of zero or less give an empty list.
TEST_F(CurrencyRulesTest, AskingForMoreThanTheRangeHoldsGivesAllOfIt) {
    std::mt19937 generator(7);
    std::vector<int> picks = util::GetRandomInt(12, 0, 10, generator);
    std::sort(picks.begin(), picks.end());
    EXPECT_EQ(picks, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(_log.HasWarning("GetRandomInt: 12 distinct values"));

    EXPECT_TRUE(util::GetRandomInt(3, 5, 5, generator).empty()); // empty range
    EXPECT_TRUE(util::GetRandomInt(3, 5, 2, generator).empty()); // reversed range
    EXPECT_TRUE(util::GetRandomInt(0, 0, 10, generator).empty());
    EXPECT_TRUE(util::GetRandomInt(-1, 0, 10, generator).empty());
}

// ---- number texts

TEST_F(CurrencyRulesTest, NumberTextsGetThousandsSeparators) {
    // Text that reads as a 32-bit integer is rewritten with separators, losing outer blanks and a
    // plus sign. Anything else comes back unchanged, including 2147483648, which is one above the
    // largest such integer, whereas -2147483648 still fits.
    const std::pair<const char*, const char*> cases[] = {
        {"1234567", "1,234,567"}, {"-1000", "-1,000"},
        {"999", "999"},           {"0", "0"},
        {"1000", "1,000"},        {"+42", "42"},
        {" 42 ", "42"},           {"-2147483648", "-2,147,483,648"},
        {"12a", "12a"},           {"", ""},
        {"1.5", "1.5"},           {"2147483648", "2147483648"},
        {"--1", "--1"},           {"+-1", "+-1"},
        {"1 000", "1 000"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(util::ToCurrency(text), expected) << text;
    }
}

TEST_F(CurrencyRulesTest, DigitsAreTheFirstRunOfDigitsAndMinusSigns) {
    // A minus sign belongs to the run wherever it stands, so "12-3" is taken whole, while in
    // "abc-12x34" the x ends the run after "-12".
    const std::pair<const char*, const char*> runs[] = {
        {"Tab3", "3"}, {"abc-12x34", "-12"}, {"12-3", "12-3"}, {"none", ""}, {"", ""}, {"강화5단계", "5"},
    };
    for (const auto& [text, expected] : runs) {
        EXPECT_EQ(util::OnlyDigit(text), expected) << text;
    }

    // ToInt accepts text around the number, unlike ToCurrency, which leaves "12a" alone.
    const std::pair<const char*, int> numbers[] = {{"Tab3", 3}, {"x-12y", -12}, {"2147483647", 2147483647}};
    for (const auto& [text, expected] : numbers) {
        engine::Result<int> number = util::ToInt(text);
        ASSERT_TRUE(number.Ok()) << text;
        EXPECT_EQ(number.Value(), expected);
    }
    // Each text yields either no run, a run that is no number, such as "1-2" or "-", or one too
    // large for int. All are reported as failures, so a caller cannot mistake them for a real 0.
    for (const char* text : {"abc", "", "1-2", "--1", "-", "2147483648"}) {
        EXPECT_FALSE(util::ToInt(text).Ok()) << text;
    }
}

// ---- fields by name

TEST_F(CurrencyRulesTest, PropertiesAreReadByTheirFieldNames) {
    Qorvel::CharacterLevelSettingData row;
    row.Level = 3;
    row.Attack = 12;
    row.Defence = 7;
    row.Health = 30;
    row.Luck = 2;
    row.LevelUpMissionId = "M_3";
    EXPECT_EQ(util::GetPropertyVlaueInt(row, "Attack"), 12);
    EXPECT_EQ(util::GetPropertyVlaueInt(row, "Defence"), 7);
    EXPECT_EQ(util::GetPropertyVlaueInt(row, "Health"), 30);
    EXPECT_EQ(util::GetPropertyVlaueInt(row, "Luck"), 2);
    // The general form returns the field as a JSON value, so a text field can be read too.
    EXPECT_EQ(util::GetPropertyVlaue(row, "LevelUpMissionId"), nlohmann::ordered_json("M_3"));

    // An unknown name and a field of the wrong kind both give nullopt, each with its own error in
    // the log, so the two can be told apart.
    EXPECT_EQ(util::GetPropertyVlaue(row, "Speed"), std::nullopt);
    EXPECT_TRUE(_log.HasError("has no property \"Speed\""));
    EXPECT_EQ(util::GetPropertyVlaueInt(row, "LevelUpMissionId"), std::nullopt);
    EXPECT_TRUE(_log.HasError("is no integer"));
}

} // namespace
