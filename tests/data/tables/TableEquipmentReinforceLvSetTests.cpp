/*
 * Checks how reinforcement exp turns into a level and a level into stat gains, using one five-row
 * setting. The fixture loads the table and fetches the rows of setting 2, which the tests then
 * hand to the static helpers. NeedExp is cumulative and stands on the row of the level being left,
 * so both the level and the exp for the maximum depend on reading the right row. The helpers also
 * accept a null row list, which stands for a setting without a file.
 */
#include "data/tables/TableEquipmentReinforceLvSet.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using Qorvel::EquipmentBasicStatusType;
using testsupport::TableFixture;
using testsupport::TempTableFolder;

class TableEquipmentReinforceLvSetTest : public testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can use _table and
    // _rows without checking them again.
    void SetUp() override {
        // Levels 1..5 passing on at cumulative exp 10, 30, 60, 100 (the last row repeats 100).
        _folder.Write("EquipmentSetting_2.json", R"([
            {"EnchantLevel":1,"AtkStat":5,"DefStat":1,"HpStat":10,"LckStat":0,"NeedExp":10,"AddExp":3,"Materials":"타입:골드,아이디:0,수량:100"},
            {"EnchantLevel":2,"AtkStat":7,"DefStat":2,"HpStat":20,"LckStat":1,"NeedExp":30,"AddExp":6,"Materials":"타입:골드,아이디:0,수량:200"},
            {"EnchantLevel":3,"AtkStat":9,"DefStat":3,"HpStat":30,"LckStat":1,"NeedExp":60,"AddExp":9,"Materials":"타입:골드,아이디:0,수량:300"},
            {"EnchantLevel":4,"AtkStat":11,"DefStat":4,"HpStat":40,"LckStat":2,"NeedExp":100,"AddExp":12,"Materials":"타입:골드,아이디:0,수량:400"},
            {"EnchantLevel":5,"AtkStat":13,"DefStat":5,"HpStat":50,"LckStat":2,"NeedExp":100,"AddExp":15,"Materials":"타입:골드,아이디:0,수량:500"}])");
        Table::Load(*TableRegistry::Find<TableEquipmentReinforceLvSet>());
        _table = Table::Get<TableEquipmentReinforceLvSet>();
        ASSERT_NE(_table, nullptr);
        _rows = _table->GetReinforceLvSetting(2);
        ASSERT_NE(_rows, nullptr);
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
    const TableEquipmentReinforceLvSet* _table = nullptr;
    // Fetched from the table in SetUp and not owned here, so nothing in the fixture frees it.
    const TableEquipmentReinforceLvSet::Rows* _rows = nullptr;
};

TEST_F(TableEquipmentReinforceLvSetTest, LevelFollowsTheExpRowsAtTheirBoundaries) {
    struct Case {
        int Exp;
        int Level;
    };
    // A level is passed as soon as exp equals its NeedExp: 9 is level 1, 10 is level 2. At 100
    // both of the last two rows are met, but the level stops at 5 rather than going to 6, and
    // negative exp still gives level 1.
    for (const Case& c : {Case{-5, 1}, Case{0, 1}, Case{9, 1}, Case{10, 2}, Case{29, 2}, Case{30, 3}, Case{59, 3},
                          Case{60, 4}, Case{99, 4}, Case{100, 5}, Case{5000, 5}}) {
        EXPECT_EQ(TableEquipmentReinforceLvSet::LevelFromExp(_rows, c.Exp), c.Level) << "exp " << c.Exp;
    }
}

TEST_F(TableEquipmentReinforceLvSetTest, TheMaximumLevelAndTheExpThatReachesIt) {
    EXPECT_EQ(TableEquipmentReinforceLvSet::MaxLevel(_rows), 5);
    // The exp for level 5 comes from the row before it, since each NeedExp is what it takes to
    // leave that row's level.
    EXPECT_EQ(TableEquipmentReinforceLvSet::MaxLevelExp(_rows), 100) << "NeedExp of the level-4 row";
    const Qorvel::EquipmentReinforceLvSetData* row = TableEquipmentReinforceLvSet::LevelRow(_rows, 3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Materials, "타입:골드,아이디:0,수량:300");
    EXPECT_EQ(TableEquipmentReinforceLvSet::LevelRow(_rows, 6), nullptr);
}

TEST_F(TableEquipmentReinforceLvSetTest, StatGainSumsTheMainStatColumnOverTheRowsBelowTheLevel) {
    // Rows 1 and 2 lie below level 3, so the gain is 5 + 7 = 12, and a base of 50 becomes 62.
    EXPECT_EQ(50 + TableEquipmentReinforceLvSet::StatGain(_rows, 3, EquipmentBasicStatusType::Attack), 62);
    // Level 1 has no row below it, so nothing is added.
    EXPECT_EQ(TableEquipmentReinforceLvSet::StatGain(_rows, 1, EquipmentBasicStatusType::Attack), 0);
    EXPECT_EQ(TableEquipmentReinforceLvSet::StatGain(_rows, 5, EquipmentBasicStatusType::Defence), 10);
    // Rows 1 to 3 add up to 10 + 20 + 30; the level-4 row itself is not counted.
    EXPECT_EQ(TableEquipmentReinforceLvSet::StatGain(_rows, 4, EquipmentBasicStatusType::Health), 60);
    EXPECT_EQ(TableEquipmentReinforceLvSet::StatGain(_rows, 3, EquipmentBasicStatusType::Luck), 1);
    // All five rows count here: 5 + 7 + 9 + 11 + 13 = 45.
    EXPECT_EQ(TableEquipmentReinforceLvSet::StatGain(_rows, 40, EquipmentBasicStatusType::Attack), 45)
        << "a level past the rows sums only the rows there are";
}

TEST_F(TableEquipmentReinforceLvSetTest, WithoutASettingFileTheDefaultsHold) {
    const TableEquipmentReinforceLvSet::Rows* missing = _table->GetReinforceLvSetting(9);
    EXPECT_EQ(missing, nullptr);
    // With null rows the exp is ignored and the level stays at 1, however large the exp.
    EXPECT_EQ(TableEquipmentReinforceLvSet::LevelFromExp(missing, 500), 1);
    EXPECT_EQ(TableEquipmentReinforceLvSet::MaxLevel(missing), 1);
    // An empty optional rather than 0, so having no exp limit can be told apart from a limit of
    // zero.
    EXPECT_EQ(TableEquipmentReinforceLvSet::MaxLevelExp(missing), std::nullopt);
    EXPECT_EQ(TableEquipmentReinforceLvSet::StatGain(missing, 5, EquipmentBasicStatusType::Attack), 0);
}

} // namespace
