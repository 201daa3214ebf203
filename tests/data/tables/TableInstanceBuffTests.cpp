/*
 * Checks the lookups of instance buffs by id and by the pair of grade and InstanceBuffType, and
 * the warnings that misses leave. All tests share the four rows loaded in SetUp, which is why
 * these include a second row with the same grade and kind.
 */
#include "data/tables/TableInstanceBuff.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

class TableInstanceBuffTest : public testing::Test {
protected:
    void SetUp() override {
        _folder.Write("InstanceBuff.json", R"j([
            {"Id":"snack_truck_1","InstanceBuffType":47,"BuffType":"버프","Name":"n1","Desc":"d1","Value":"10,20",
             "Count":3,"Grade":1,"Dictionary":1,"Reset":"배틀종료시-1","Symbol":"sale","Resources":"img_truck"},
            {"Id":"snack_truck_1b","InstanceBuffType":47,"BuffType":"버프","Grade":1},
            {"Id":"snack_truck_2","InstanceBuffType":47,"BuffType":"버프","Grade":2,"Reset":"턴시작시"},
            {"Id":"snack_bad","InstanceBuffType":2,"BuffType":"디버프","Reset":"없음"}])j");
        Table::Load(*TableRegistry::Find<TableInstanceBuff>());
        _snacks = Table::Get<TableInstanceBuff>();
        // If the table is missing, this fatal check skips the test body, so the tests use _snacks
        // without checking it.
        ASSERT_NE(_snacks, nullptr);
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
    const TableInstanceBuff* _snacks = nullptr;
};

TEST_F(TableInstanceBuffTest, ReadsASnackById) {
    const Qorvel::InstanceBuffData* snack = _snacks->GetInstanceBuff("snack_truck_1");
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->BuffType, Qorvel::BuffType::Buff);
    // The text 배틀종료시-1 maps to its own reset kind as a whole; the -1 is part of the name.
    EXPECT_EQ(snack->Reset, Qorvel::IBResetType::BattleEndDecrease);
    EXPECT_EQ(snack->Value, "10,20");
    EXPECT_EQ(snack->Count, 3);
    EXPECT_EQ(snack->Symbol, "sale");
    EXPECT_EQ(_snacks->GetInstanceBuff("snack_bad")->BuffType, Qorvel::BuffType::DeBuff);
    EXPECT_EQ(_snacks->GetInstanceBuff("snack_truck_2")->Reset, Qorvel::IBResetType::TurnStart);
}

TEST_F(TableInstanceBuffTest, ByGradeAndKindTheFirstRowWins) {
    ASSERT_NE(_snacks->GetInstanceBuff(1, 47), nullptr);
    // Rows snack_truck_1 and snack_truck_1b both have grade 1 and kind 47; the earlier one is
    // returned.
    EXPECT_EQ(_snacks->GetInstanceBuff(1, 47)->Id, "snack_truck_1");
    EXPECT_EQ(_snacks->GetInstanceBuff(2, 47)->Id, "snack_truck_2");
}

TEST_F(TableInstanceBuffTest, MissesWarn) {
    EXPECT_EQ(_snacks->GetInstanceBuff("SNACK_BAD"), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: SNACK_BAD"));
    // A row of kind 2 exists, but it has no Grade column and doesn't match grade 1, so both parts
    // of the pair must fit.
    EXPECT_EQ(_snacks->GetInstanceBuff(1, 2), nullptr);
    // The warning joins grade and kind without a separator: 1 and 2 read as 12, and 3 and 47 as
    // 347.
    EXPECT_TRUE(_log.HasWarning("데이터 없음: 12"));
    EXPECT_EQ(_snacks->GetInstanceBuff(3, 47), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: 347"));
}

} // namespace
