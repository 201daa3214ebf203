/*
 * Checks the table of numbered game settings, where a lookup gives the value of a setting or -1
 * when it has no row. The tests write one JSON text, load it and ask by number, covering repeated
 * ids, numbers given as text and a file whose rows can't be read.
 */
#include "data/enums/QorvelEnums.h"
#include "data/tables/TableGlobalData.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using Qorvel::Global_Data;
using testsupport::TableFixture;
using testsupport::TempTableFolder;

// The lookup takes a plain int, so the named settings are turned into their row Id here.
int Setting(Global_Data setting) {
    return static_cast<int>(setting);
}

class TableGlobalDataTest : public testing::Test {
protected:
    const TableGlobalData* LoadGlobalData(const char* text) {
        _folder.Write("GlobalData.json", text);
        Table::Load(*TableRegistry::Find<TableGlobalData>());
        return Table::Get<TableGlobalData>();
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(TableGlobalDataTest, ASettingWithoutARowIsMinusOne) {
    const TableGlobalData* global = LoadGlobalData(R"([{"Id":3,"Value":120},{"Id":4,"Value":60}])");

    ASSERT_NE(global, nullptr);
    // Only Ids 3 and 4 have rows. Since -1 marks an absent setting, a row that stored -1 would
    // look the same to the caller.
    EXPECT_EQ(global->GetGlobalDataValue(Setting(Global_Data::FIRST_CHAPTER_ENTER_GOLD)), -1);
    EXPECT_EQ(global->GetGlobalDataValue(Setting(Global_Data::GAMESTART_GOLD)), -1);
    EXPECT_EQ(global->GetGlobalDataValue(Setting(Global_Data::MAX_STAMINA_VALUE)), 120);
    EXPECT_EQ(global->GetGlobalDataValue(Setting(Global_Data::AUTO_FULL_STAMINA_VALUE)), 60);
    EXPECT_EQ(global->GetGlobalDataValue(99), -1);
}

TEST_F(TableGlobalDataTest, TheFirstRowOfARepeatedSettingWinsForTheValueAndTheIndex) {
    const TableGlobalData* global =
        LoadGlobalData(R"([{"Id":3,"Value":120},{"Id":3,"Value":999},{"Id":5,"Value":600}])");

    // Reading the value and finding the row by key are checked separately, since both must settle
    // on 120 and not on 999.
    EXPECT_EQ(global->GetGlobalDataValue(3), 120);
    ASSERT_NE(global->GetRowByKey(3), nullptr);
    EXPECT_EQ(global->GetRowByKey(3)->Value, 120);
    ASSERT_NE(global->GetRowByKey(5), nullptr) << "rows after the repeat are indexed";
    EXPECT_TRUE(_log.HasError("GlobalData : An item with the same key has already been added. Key: 3"));
}

TEST_F(TableGlobalDataTest, NumbersWrittenAsTextAreRead) {
    // Id and Value are both quoted, so the key as well as the value has to be converted for
    // setting 7 to be found.
    const TableGlobalData* global = LoadGlobalData(R"([{"Id":"7","Value":"100"}])");

    EXPECT_EQ(global->GetGlobalDataValue(Setting(Global_Data::NICKNAME_CHANGE_PRICE)), 100);
}

TEST_F(TableGlobalDataTest, AFileThatDoesNotReadLeavesEverySettingAbsent) {
    // One value that isn't a number makes the whole file fail: the table still exists, but it has
    // no rows.
    const TableGlobalData* global = LoadGlobalData(R"([{"Id":3,"Value":"lots"}])");

    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(_log.HasError("GlobalData : the rows do not fit"));
    EXPECT_EQ(global->GetGlobalDataValue(3), -1);
}

} // namespace
