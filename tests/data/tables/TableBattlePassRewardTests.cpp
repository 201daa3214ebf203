/*
 * Checks the battle pass tables for reward levels, pass settings and the pass price. The fixture
 * tests write small JSON files to a temporary folder, load one table from it and check look-ups,
 * order and misses. The design tests load the real design folder instead and check rules that tie
 * the tables together: a setting's BattlePassRewardId selects a reward group, and reward and price
 * cells must read as item forms.
 */
#include "data/tables/TableBattlePassReward.h"

#include "data/DesignItemForms.h"
#include "data/ItemForm.h"
#include "data/tables/TableBattlePassSetting.h"
#include "data/tables/TableShopBattlePass.h"
#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

// The members are built in the order they are declared, and _tables takes the path of _folder, so
// _folder must stay above it.
class TableBattlePassRewardTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(TableBattlePassRewardTest, ARewardGroupComesBackByLevelWithTiesInFileOrder) {
    // Group 1 is out of level order and has two rows each for levels 1 and 2, so the test covers
    // both the sort and the order of ties.
    _folder.Write("BattlePassReward.json", R"([
        {"PassGroupId":1,"Level":3,"FreeReward":"a"},
        {"PassGroupId":2,"Level":1,"FreeReward":"other group"},
        {"PassGroupId":1,"Level":1,"FreeReward":"b"},
        {"PassGroupId":1,"Level":2,"FreeReward":"c"},
        {"PassGroupId":1,"Level":1,"FreeReward":"d"},
        {"PassGroupId":1,"Level":2,"FreeReward":"e"}])");

    const TableBattlePassReward* rewards = _tables.Load<TableBattlePassReward>();

    std::vector<std::string> order;
    for (const Qorvel::BattlePassRewardData* row : rewards->GetBattlePassRewardList(1)) {
        // Joins level and reward into one short text, so the row with Level 3 and FreeReward "a"
        // becomes "3a". In the expected list "1b" stands before "1d" because b comes first in the
        // file; an unstable sort could swap them.
        order.push_back(std::to_string(row->Level) + row->FreeReward);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"1b", "1d", "2c", "2e", "3a"}));
    EXPECT_EQ(rewards->GetBattlePassRewardList(2).size(), 1u);
    EXPECT_TRUE(rewards->GetBattlePassRewardList(9).empty());
    // The file's first row has Level 3. It must still be first after the look-ups above, so the
    // sorting may not touch the table's rows.
    EXPECT_EQ(rewards->GetRows()[0].Level, 3) << "the table itself keeps file order";
}

TEST_F(TableBattlePassRewardTest, SettingsAreFoundByIdWithTheirEndTime) {
    // Both rows have Id 1. The expected reward id 10, not 99, shows that the first row of a
    // repeated id is the one found.
    _folder.Write("BattlePassSetting.json", R"([
        {"Id":1,"BattlePassRewardId":10,"PassEndTime":"2027-01-31T23:59:59"},
        {"Id":1,"BattlePassRewardId":99}])");

    const TableBattlePassSetting* settings = _tables.Load<TableBattlePassSetting>();

    const Qorvel::BattlePassSettingData* pass = settings->GetBattlePassSettingData(1);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->BattlePassRewardId, 10);
    EXPECT_EQ(pass->PassEndTime, *engine::DateTime::FromParts(2027, 1, 31, 23, 59, 59));
    EXPECT_EQ(settings->GetBattlePassSettingData(2), nullptr);
}

TEST_F(TableBattlePassRewardTest, ThePassPriceIsTheFirstRowAndAnEmptyFileGivesNothing) {
    _folder.Write("Shop_battlepass.json", R"([{"Currency":"first"},{"Currency":"second"}])");
    const TableShopBattlePass* price = _tables.Load<TableShopBattlePass>();
    ASSERT_NE(price->GetShopBattlePassData(), nullptr);
    EXPECT_EQ(price->GetShopBattlePassData()->Currency, "first");

    _folder.Write("Shop_battlepass.json", "[]");
    // The pointer is taken again after the file is rewritten, so the checks below look at the
    // table loaded from the empty list and not at the earlier one.
    price = _tables.Load<TableShopBattlePass>();
    EXPECT_EQ(price->GetShopBattlePassData(), nullptr);
    EXPECT_TRUE(_log.HasError("Shop_battlepass : no row"));
}

TEST(TableBattlePassRewardDesign, EveryPassHasItsRewardLevelsFromOne) {
    engine::Engine engine;
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    tables.LoadAll();

    const TableBattlePassSetting* settings = Table::Get<TableBattlePassSetting>();
    const TableBattlePassReward* rewards = Table::Get<TableBattlePassReward>();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(rewards, nullptr);
    ASSERT_FALSE(settings->GetRows().empty());
    // Joins the two tables as a running pass would: the setting gives the group id, and the group
    // gives the levels.
    for (const Qorvel::BattlePassSettingData& pass : settings->GetRows()) {
        std::vector<const Qorvel::BattlePassRewardData*> levels =
            rewards->GetBattlePassRewardList(pass.BattlePassRewardId);
        ASSERT_FALSE(levels.empty()) << "pass " << pass.Id;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Index 0 must hold level 1, index 1 level 2 and so on. A group with levels 1, 2, 4
            // fails at index 2, where 3 is expected, and a repeated level fails in the same way.
            EXPECT_EQ(levels[i]->Level, static_cast<int>(i) + 1) << "pass " << pass.Id;
            EXPECT_GT(levels[i]->Exp, 0);
        }
        // The comparison is strict, so a pass that starts and ends at the same moment fails too.
        EXPECT_LT(pass.PassStartTime, pass.PassEndTime);
    }
    ASSERT_NE(Table::Get<TableShopBattlePass>(), nullptr);
    EXPECT_NE(Table::Get<TableShopBattlePass>()->GetShopBattlePassData(), nullptr);
}

using testsupport::ExpectItemForms;

TEST(TableBattlePassRewardDesign, RewardsAndThePassPriceAreItemForms) {
    engine::Engine engine;
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    tables.LoadAll();

    for (const Qorvel::BattlePassRewardData& row : Table::Get<TableBattlePassReward>()->GetRows()) {
        // Names the row in a failure message as group and level, for example "1/3".
        const std::string where = std::to_string(row.PassGroupId) + "/" + std::to_string(row.Level);
        ExpectItemForms(log, row.FreeReward, where);
        ExpectItemForms(log, row.PaidReward, where);
    }
    ExpectItemForms(log, Table::Get<TableShopBattlePass>()->GetShopBattlePassData()->Currency, "pass price");
}

} // namespace
