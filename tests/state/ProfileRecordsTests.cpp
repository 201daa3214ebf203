// JSON of the player-side records in the wire format: 64-bit numbers, ISO date-times, enumerations by number
// (item forms by description), nullable date-times.

#include "engine/record/RecordJson.h"
#include "state/records/AccountInfo.h"
#include "state/records/MissionCategory.h"
#include "state/records/UserAdInfo.h"
#include "state/records/UserCurrency.h"
#include "state/records/UserMail.h"
#include "state/records/UserToken.h"
#include "support/Clocks.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// Takes one record through both directions: parses the text into a fresh record, checks that the
// read succeeded and fitted, writes it out again and compares the two JSON trees. The record is
// returned even after a failed check, because a function that returns a value can use EXPECT but
// not ASSERT.
template <class T> T ReadBack(const char* text) {
    T record;
    auto result = engine::ReadJson(text, record);
    EXPECT_TRUE(result.Ok());
    if (result.Ok()) {
        EXPECT_TRUE(result.Value().Fits()) << text;
    }
    // ordered_json compares objects with their key order, so a literal must name the fields in the
    // order in which the record writes them and leave none of them out.
    EXPECT_EQ(engine::ToJson(record), nlohmann::ordered_json::parse(text)) << "written back as read";
    return record;
}

TEST(ProfileRecordsJsonTest, CurrencySnapshot) {
    testsupport::LogCapture log;
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, so a detour
    // through floating point would change it. The time ends in .5, which must be read as 500
    // milliseconds and written back as .5 without padding.
    const auto currency = ReadBack<Qorvel::UserCurrency>(
        R"({"Gold":9007199254740993,"Cash":5,"PaidCash":7,"Stamina":120,"StaminaLastChargeTime":"2026-05-04T03:02:01.5"})");
    EXPECT_EQ(currency.Gold, 9007199254740993);
    EXPECT_EQ(currency.StaminaLastChargeTime.Second(), 1);
    EXPECT_EQ(currency.StaminaLastChargeTime.Millisecond(), 500);
}

TEST(ProfileRecordsJsonTest, ChargeTimeAndAdvertBeginDefaultToTheDeviceClock) {
    const engine::DateTime device = *engine::DateTime::FromParts(2031, 7, 4, 5, 6, 7);
    // The clock has to be set before the records are constructed, since their defaults take the
    // device time at that moment.
    testsupport::DeviceClockAt clock(device);
    const Qorvel::UserCurrency currency;
    const Qorvel::UserAdInfo advert;
    EXPECT_EQ(currency.StaminaLastChargeTime, device);
    ASSERT_TRUE(advert.Begin.has_value());
    EXPECT_EQ(*advert.Begin, device);
}

TEST(ProfileRecordsJsonTest, MailWithTextsAndRewards) {
    testsupport::LogCapture log;
    // Seq is 2^32 and SystemMailId is 2^33, so neither survives a cut to 32 bits. MailType travels
    // as the number 1, while the reward's itemType travels as its Korean description.
    const auto mail = ReadBack<Qorvel::UserMail>(R"({"Seq":4294967296,"UserId":12,"SystemMailId":8589934592,
        "MailType":1,"Messages":[{"Lang":"kr","Subject":"제목","Content":"본문"},{"Lang":"en","Subject":"Hi","Content":"Body"}],
        "Rewards":[{"itemType":"골드","itemId":"0","itemValue":500,"SpecialAbilityTime":"0001-01-01T00:00:00",
        "Durability":0,"ReinforceValue":1,"TranscendenceValue":0,"SeqId":0}],
        "State":3,"Expires":"2026-12-31T23:59:59"})");
    EXPECT_EQ(mail.Seq, 4294967296);
    EXPECT_EQ(mail.MailType, Define::MailType::Notice);
    ASSERT_EQ(mail.Messages.size(), 2u);
    EXPECT_EQ(mail.Messages[1].Lang, "en");
    ASSERT_EQ(mail.Rewards.size(), 1u);
    EXPECT_EQ(mail.Rewards[0].itemType, Define::ITEM_TYPE::ITEM_TYPE_GOLD);
    EXPECT_EQ(mail.Rewards[0].itemValue, 500);
    EXPECT_EQ(mail.State, 3);

    // Fields missing from the JSON keep the record's defaults, so a mail with only a Seq reads
    // successfully with empty lists.
    Qorvel::UserMail bare;
    ASSERT_TRUE(engine::ReadJson(R"({"Seq":1})", bare).Ok());
    EXPECT_TRUE(bare.Messages.empty());
    EXPECT_TRUE(bare.Rewards.empty());
    EXPECT_EQ(bare.State, 0) << "new";
}

TEST(ProfileRecordsJsonTest, MissionWithNullableTimes) {
    testsupport::LogCapture log;
    // Progress is above the 32-bit range, and State 2 must arrive as InProgress. The null
    // ClearTime has to come back out as null rather than be dropped, or the comparison in ReadBack
    // fails.
    const auto mission = ReadBack<Qorvel::UserMission>(R"({"UserId":7,"Case":"DM_001","Progress":6000000000,
        "ClearTime":null,"UpdateTime":"2026-01-02T03:04:05","ExpireTime":"2026-01-03T00:00:00","State":2,"GroupId":4})");
    EXPECT_FALSE(mission.ClearTime.has_value());
    ASSERT_TRUE(mission.UpdateTime.has_value());
    EXPECT_EQ(mission.UpdateTime->Hour(), 3);
    EXPECT_EQ(mission.State, Qorvel::MissionStateType::InProgress);
    EXPECT_EQ(mission.Progress, 6000000000);

    const Qorvel::MissionCategory category;
    EXPECT_TRUE(category.CategoryMissions.empty());
    EXPECT_TRUE(category.CommonMissions.empty());
}

TEST(ProfileRecordsJsonTest, AccountWithProvidersAndBlock) {
    testsupport::LogCapture log;
    const auto account = ReadBack<Qorvel::AccountInfo>(R"({"Id":9007199254740993,
        "Providers":[{"ProviderId":"guest","ProviderUid":"device-1"},{"ProviderId":"google","ProviderUid":"g-2"}],
        "Role":"user","LastLoginDate":"2026-02-01T10:00:00","WithdrawalDate":null,"WithdrawalGraceDate":null,
        "Block":{"Status":true,"StartDate":"2026-02-01T00:00:00","EndDate":"2026-02-08T00:00:00"}})");
    EXPECT_EQ(account.Id, 9007199254740993);
    ASSERT_EQ(account.Providers.size(), 2u);
    EXPECT_EQ(account.Providers[0].ProviderId, "guest");
    EXPECT_FALSE(account.WithdrawalDate.has_value());
    EXPECT_TRUE(account.Block.Status);
    EXPECT_EQ(account.Block.EndDate.Day(), 8);
}

TEST(ProfileRecordsJsonTest, AdvertWatchAndToken) {
    testsupport::LogCapture log;
    const auto advert = ReadBack<Qorvel::UserAdInfo>(R"({"UserId":3,"AdId":"AD_1","Count":2,"Begin":null})");
    EXPECT_FALSE(advert.Begin.has_value()) << "an explicit null clears the default";
    EXPECT_EQ(advert.Count, 2);
    // UserId is a string in this record, while the advert above carries it as a number.
    const auto token = ReadBack<Qorvel::UserToken>(
        R"({"UserId":"12","Token":"abc","IssuedAt":"2026-01-01T00:00:00","ExpiresIn":"2026-01-02T00:00:00"})");
    EXPECT_EQ(token.Token, "abc");
}

} // namespace
