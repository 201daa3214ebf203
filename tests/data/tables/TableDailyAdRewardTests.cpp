/*
 * Checks the three advert tables: daily steps found by number, placements found by id, and the
 * service ids, of which the first row is used. A daily step carries only an AdId, so the design
 * test follows each one to its placement and checks the pick count there.
 */
#include "data/tables/TableDailyAdReward.h"

#include "data/tables/TableAd.h"
#include "data/tables/TableAdmobId.h"
#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

class TableAdvertTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(TableAdvertTest, DailyStepsAndPlacementsAreFoundById) {
    // Steps are found by Id and not by position: 2 is written first and again last, and the first
    // of the two, AD_B, is returned.
    _folder.Write("DailyAdReward.json", R"([{"Id":2,"AdId":"AD_B"},{"Id":1,"AdId":"AD_A"},{"Id":2,"AdId":"AD_C"}])");
    _folder.Write("Ad.json", R"([
        {"Id":"AD_A","RewardType":"인게임_쉼터추가체력","AdvertisePickCount":-1,"AddValue":20},
        {"Id":"AD_B","RewardType":"가챠","AdvertisePickCount":3}])");

    const TableDailyAdReward* daily = _tables.Load<TableDailyAdReward>();
    const TableAd* ads = _tables.Load<TableAd>();

    ASSERT_NE(daily->GetAdRewardData(2), nullptr);
    EXPECT_EQ(daily->GetAdRewardData(2)->AdId, "AD_B");
    EXPECT_EQ(daily->GetAdRewardData(3), nullptr);
    const Qorvel::AdData* rest = ads->Get("AD_A");
    ASSERT_NE(rest, nullptr);
    // The file holds the reward type as text, and loading turns it into the enum value.
    EXPECT_EQ(rest->RewardType, Qorvel::AdRewardType::InGame_RestRecoveryHp);
    EXPECT_EQ(rest->AdvertisePickCount, -1);
    EXPECT_EQ(rest->AddValue, 20);
    EXPECT_EQ(ads->Get("ad_a"), nullptr);
}

TEST_F(TableAdvertTest, TheServiceIdsAreTheFirstRowAndAnEmptyFileGivesNothing) {
    _folder.Write("AdmobIDs.json", R"([{"AdmobTestId":"t","AdmobAndroidUnitId":"-1"},{"AdmobTestId":"later"}])");
    const TableAdmobId* ids = _tables.Load<TableAdmobId>();
    ASSERT_NE(ids->Get(), nullptr);
    EXPECT_EQ(ids->Get()->AdmobTestId, "t");
    // The "-1" in this column is kept as plain text, so code that reads it has to deal with that
    // value itself.
    EXPECT_EQ(ids->Get()->AdmobAndroidUnitId, "-1");

    _folder.Write("AdmobIDs.json", "[]");
    // The file was rewritten, so the table is loaded again and the pointer taken anew before it is
    // used.
    ids = _tables.Load<TableAdmobId>();
    EXPECT_EQ(ids->Get(), nullptr);
    // An empty file is reported as an error, and the table still exists with a null row.
    EXPECT_TRUE(_log.HasError("AdmobIDs : no row"));
}

TEST(TableDailyAdRewardDesign, EveryDailyStepNamesAPlacement) {
    engine::Engine engine;
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    tables.LoadAll();

    const TableDailyAdReward* daily = Table::Get<TableDailyAdReward>();
    const TableAd* ads = Table::Get<TableAd>();
    ASSERT_NE(daily, nullptr);
    ASSERT_NE(ads, nullptr);
    ASSERT_FALSE(daily->GetRows().empty());
    for (const Qorvel::DailyAdRewardData& step : daily->GetRows()) {
        const Qorvel::AdData* placement = ads->Get(step.AdId);
        ASSERT_NE(placement, nullptr) << step.AdId;
        // A placement may hold -1, as AD_A does above, but one used by a daily step needs a real
        // count of at least 1.
        EXPECT_GT(placement->AdvertisePickCount, 0) << step.AdId;
    }
    ASSERT_NE(Table::Get<TableAdmobId>(), nullptr);
    EXPECT_NE(Table::Get<TableAdmobId>()->Get(), nullptr);
}

} // namespace
