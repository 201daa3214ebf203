/*
 * Checks the stat penalty for characters below the level limit of an equipment grade: the row is
 * looked up by grade, then LimitedStat applies it to a stat.
 */
#include "data/tables/TableEquipmentSetLimitLevelSetting.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

TEST(TableEquipmentSetLimitLevelSettingTest, TheGradeRowCutsTheStatBelowItsLevel) {
    testsupport::LogCapture log;
    TempTableFolder folder;
    TableFixture tables{folder.Path()};
    folder.Write("EquipmentSetLimitLevelSetting.json", R"([
        {"Id":1,"Grade":3,"LimitCharacterLevel":20,"StatPenalty":30},
        {"Id":2,"Grade":4,"LimitCharacterLevel":30,"StatPenalty":40},
        {"Id":3,"Grade":4,"LimitCharacterLevel":99,"StatPenalty":99}])");
    Table::Load(*TableRegistry::Find<TableEquipmentSetLimitLevelSetting>());
    const TableEquipmentSetLimitLevelSetting* table = Table::Get<TableEquipmentSetLimitLevelSetting>();
    ASSERT_NE(table, nullptr);

    const Qorvel::EquipmentSetLimitLevelSettingData* legend = table->GetSetLimitData(4);
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->Id, 2) << "the first row of the grade wins";

    struct Case {
        int Level;
        int Stat;
        int Given;
    };
    // At level 29, below 30, 40 percent is lost and 55 becomes 33, while level 30 keeps all of it.
    // For 99 the remaining 60 percent is 59.4, given as 59; subtracting a whole-number penalty of
    // 39 would give 60 instead. Negative stats shrink toward zero in the same way.
    for (const Case& c : {Case{29, 55, 33}, Case{30, 55, 55}, Case{1, 99, 59}, Case{29, -55, -33}}) {
        EXPECT_EQ(TableEquipmentSetLimitLevelSetting::LimitedStat(legend, c.Level, c.Stat), c.Given)
            << "level " << c.Level << " stat " << c.Stat;
    }
    EXPECT_EQ(table->GetSetLimitData(5), nullptr);
    // A null row means the grade has no limit, so the stat comes back unchanged.
    EXPECT_EQ(TableEquipmentSetLimitLevelSetting::LimitedStat(nullptr, 1, 55), 55);
}

} // namespace
