/*
 * Checks how SetUserInstanceBuffInfo builds a buff record from an index and an id, taking the
 * turns from the InstanceBuff table.
 */
#include "state/rules/RunRules.h"

#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(RunRulesTest, AnOfferedSnackTakesItsTurnsFromTheRowAndNoStack) {
    testsupport::LogCapture log;
    testsupport::TempTableFolder folder;
    testsupport::TableFixture tables{folder.Path()};
    folder.Write("InstanceBuff.json", R"([{"Id": "timed", "InstanceBuffType": 2, "Value": "4", "Count": 3}])");
    ASSERT_NE(Table::Load(*TableRegistry::Find<TableInstanceBuff>()), nullptr);

    const Qorvel::UserInstanceBuffInfo snack = util::SetUserInstanceBuffInfo(6, "timed");
    EXPECT_EQ(snack.index, 6);
    EXPECT_EQ(snack.InstanceBuffId, "timed");
    // The row's Count of 3 becomes the remaining turns, while the record's own Count stays 0.
    EXPECT_EQ(snack.RemainTurnCount, 3);
    EXPECT_EQ(snack.Count, 0);

    // An unknown id still gives a record with its index and id, but with no turns and a logged
    // error.
    const Qorvel::UserInstanceBuffInfo missing = util::SetUserInstanceBuffInfo(7, "nope");
    EXPECT_EQ(missing.index, 7);
    EXPECT_EQ(missing.InstanceBuffId, "nope");
    EXPECT_EQ(missing.RemainTurnCount, 0);
    EXPECT_TRUE(log.HasError("해당 instanceBuffId 존재하지 않음 : nope"));
}

} // namespace
