/*
 * Checks a table that gives, for each grade, ten socket chances, one for each number of pieces
 * from 1 to 10. SetUp loads the same four rows for every test, with grade 3 given twice and grade
 * 1000 nearly empty. The tests then read whole rows with GetSettingData and single chances with
 * GetSocketPercent, and tell apart a miss that is silent from one that is logged.
 */
#include "data/tables/TableSocketPercentSettingData.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

class TableSocketPercentSettingDataTest : public testing::Test {
protected:
    void SetUp() override {
        _folder.Write("SocketPercentSetting.json", R"([
            {"Id":2,"Equipment1":15,"Equipment2":30,"Equipment3":45,"Equipment4":60,"Equipment5":75,
             "Equipment6":90,"Equipment7":100,"Equipment8":100,"Equipment9":100,"Equipment10":100},
            {"Id":3,"Equipment1":1,"Equipment2":2,"Equipment3":3,"Equipment4":4,"Equipment5":5,
             "Equipment6":6,"Equipment7":7,"Equipment8":8,"Equipment9":9,"Equipment10":10},
            {"Id":3,"Equipment1":11,"Equipment2":12,"Equipment3":13,"Equipment4":14,"Equipment5":15,
             "Equipment6":16,"Equipment7":17,"Equipment8":18,"Equipment9":19,"Equipment10":20},
            {"Id":1000,"Equipment1":5}])");
        Table::Load(*TableRegistry::Find<TableSocketPercentSettingData>());
        _table = Table::Get<TableSocketPercentSettingData>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use _table
        // without checking it again.
        ASSERT_NE(_table, nullptr);
        EXPECT_TRUE(_log.HasError("Key: 3")) << "the key index logs the repeated grade";
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
    // Points to the loaded table and is not owned here; it is null until SetUp has run.
    const TableSocketPercentSettingData* _table = nullptr;
};

TEST_F(TableSocketPercentSettingDataTest, TheLastRowOfAGradeGivesItsTenChancesInColumnOrder) {
    // Here the later row wins, so grade 3 gives 11 to 20 and not 1 to 10, although the key index
    // reports the repeat as an error.
    EXPECT_EQ(_table->GetSettingData(3), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    // Columns missing from the file count as 0, so the result still has ten entries.
    EXPECT_EQ(_table->GetSettingData(1000), (std::vector<int>{5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(_table->GetSettingData(4), std::nullopt);
}

TEST_F(TableSocketPercentSettingDataTest, TheChanceForANumberOfPieces) {
    // The piece count starts at 1, so 3 pieces read the third column, Equipment3, which is 45 for
    // grade 2.
    EXPECT_EQ(_table->GetSocketPercent(2, 3), 45);
    EXPECT_EQ(_table->GetSocketPercent(2, 1), 15);
    EXPECT_EQ(_table->GetSocketPercent(2, 10), 100);
    EXPECT_EQ(_table->GetSocketPercent(4, 3), std::nullopt);
    // An unknown grade gives nothing without a warning, unlike a piece count out of range.
    EXPECT_FALSE(_log.HasWarning("데이터 없음"));
}

TEST_F(TableSocketPercentSettingDataTest, APieceCountOutsideOneToTenIsLoggedAndGivesNothing) {
    EXPECT_EQ(_table->GetSocketPercent(2, 0), std::nullopt);
    EXPECT_EQ(_table->GetSocketPercent(2, 11), std::nullopt);
    // The grade exists but 0 and 11 do not name a column; each of the two calls logs its own
    // warning with the grade.
    EXPECT_EQ(_log.Count(engine::LogLevel::Warning, "데이터 없음: SocketPercentSetting 2"), 2);
}

} // namespace
