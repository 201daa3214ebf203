/*
 * Checks two tables that are read from one file each: display rows for items, found by type and id
 * or by type alone, and the inventory options, of which only the first row counts. The fixture
 * tests write their own JSON through LoadOne, which also loads the table and returns it. The last
 * test reads the design folder and requires a named row with an icon for each listed currency,
 * plus slot counts that fit together.
 */
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableInventoryOptions.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

// Writes the file first and loads afterwards, because the load reads what is in the folder at that
// moment. T appears only in the return type, so callers have to name it. A TableFixture on the
// same folder must already exist.
template <class T> const T* LoadOne(const TempTableFolder& folder, const char* file, const char* text) {
    folder.Write(file, text);
    Table::Load(*TableRegistry::Find<T>());
    return Table::Get<T>();
}

// _folder is declared before _tables because the initializer of _tables reads its path.
class TableCommonItemInfoTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

// The types are interleaved on purpose for the look-ups: type 9 starts at the first row and type 2
// at the second. The last row repeats type 9 with TOKEN_A but has another NameKey and no Resource,
// so a wrong pick shows.
constexpr const char* kItems = R"([
  {"Type":9,"ID":"TOKEN_A","NameKey":"token a","Resource":"icon_a"},
  {"Type":2,"ID":"0","NameKey":"gold","Resource":"icon_gold"},
  {"Type":9,"ID":"TOKEN_B","NameKey":"token b"},
  {"Type":2,"ID":"1","NameKey":"second gold"},
  {"Type":9,"ID":"TOKEN_A","NameKey":"token a again"}
])";

TEST_F(TableCommonItemInfoTest, TypeAndIdFindTheFirstRowWithBoth) {
    const TableCommonItemInfo* items = LoadOne<TableCommonItemInfo>(_folder, "Common_Item.json", kItems);
    ASSERT_NE(items, nullptr);

    const Qorvel::CommonItemData* tokenA = items->Get(9, "TOKEN_A");
    ASSERT_NE(tokenA, nullptr);
    EXPECT_EQ(tokenA->NameKey, "token a");
    EXPECT_EQ(tokenA->Resource, "icon_a");
    ASSERT_NE(items->Get(9, "TOKEN_B"), nullptr);
    EXPECT_EQ(items->Get(9, "TOKEN_B")->NameKey, "token b");
    ASSERT_NE(items->Get(2, "1"), nullptr);
    // Ids are text even when they look like numbers, and the search has to pass the "0" row of the
    // same type to reach this one.
    EXPECT_EQ(items->Get(2, "1")->NameKey, "second gold");
}

TEST_F(TableCommonItemInfoTest, AnIdNoRowOfTheTypeHasFindsNothingEvenWhenTheTypeHasRows) {
    const TableCommonItemInfo* items = LoadOne<TableCommonItemInfo>(_folder, "Common_Item.json", kItems);

    // Type 2 has rows, but none with id "7". Falling back to the first row of the type would
    // return gold here, so a miss must stay a miss.
    EXPECT_EQ(items->Get(2, "7"), nullptr);
    EXPECT_EQ(items->Get(2, ""), nullptr);
    EXPECT_EQ(items->Get(9, "token_a"), nullptr) << "ids compare exactly";
    EXPECT_EQ(items->Get(2, "TOKEN_A"), nullptr) << "the id belongs to another type";
}

TEST_F(TableCommonItemInfoTest, TheTypeAloneFindsTheFirstRowOfThatType) {
    const TableCommonItemInfo* items = LoadOne<TableCommonItemInfo>(_folder, "Common_Item.json", kItems);

    ASSERT_NE(items->Get(2), nullptr);
    EXPECT_EQ(items->Get(2)->NameKey, "gold");
    ASSERT_NE(items->Get(9), nullptr);
    EXPECT_EQ(items->Get(9)->NameKey, "token a");
    EXPECT_EQ(items->Get(5), nullptr);
}

TEST_F(TableCommonItemInfoTest, InventoryOptionsAreTheFirstRowOrNothing) {
    const TableInventoryOptions* empty = LoadOne<TableInventoryOptions>(_folder, "InventoryOptions.json", "[]");
    ASSERT_NE(empty, nullptr);
    // An empty file still gives a table, only without options, so callers need a null check on the
    // options as well as on the table.
    EXPECT_EQ(empty->GetInventoryOptions(), nullptr);

    const TableInventoryOptions* options = LoadOne<TableInventoryOptions>(
        _folder, "InventoryOptions.json",
        R"([{"InventoryMaxSlotCount":200,"InventoryDefaultSlotCount":50,"SlotIncreaseCount":10,"UpgradeMaterial":"x"},
            {"InventoryDefaultSlotCount":1}])");
    ASSERT_NE(options->GetInventoryOptions(), nullptr);
    EXPECT_EQ(options->GetInventoryOptions()->InventoryMaxSlotCount, 200);
    // The second row says 1, so 50 proves that the first row is used and that later rows do not
    // overwrite its values.
    EXPECT_EQ(options->GetInventoryOptions()->InventoryDefaultSlotCount, 50);
    EXPECT_EQ(options->GetInventoryOptions()->SlotIncreaseCount, 10);
    EXPECT_EQ(options->GetInventoryOptions()->UpgradeMaterial, "x");
}

TEST(TableCommonItemInfoDesignTest, EveryCurrencyHasADisplayRowAndInventoryOptionsAreSet) {
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    Table::Load(*TableRegistry::Find<TableCommonItemInfo>());
    Table::Load(*TableRegistry::Find<TableInventoryOptions>());
    const TableCommonItemInfo* items = Table::Get<TableCommonItemInfo>();
    ASSERT_NE(items, nullptr);

    for (Define::ITEM_TYPE type :
         {Define::ITEM_TYPE::ITEM_TYPE_CASH, Define::ITEM_TYPE::ITEM_TYPE_PAID_CASH, Define::ITEM_TYPE::ITEM_TYPE_GOLD,
          Define::ITEM_TYPE::ITEM_TYPE_STAMINA, Define::ITEM_TYPE::ITEM_TYPE_SEASON_EXP}) {
        // Currencies are not told apart by id: each has its row under "0", and the enum value is
        // cast to the number in the Type column.
        const Qorvel::CommonItemData* row = items->Get(static_cast<std::int32_t>(type), "0");
        ASSERT_NE(row, nullptr) << static_cast<int>(type);
        EXPECT_FALSE(row->NameKey.empty());
        EXPECT_FALSE(row->Resource.empty());
    }
    // Tokens share one type, so here the id has to pick the row.
    EXPECT_NE(items->Get(static_cast<std::int32_t>(Define::ITEM_TYPE::ITEM_TYPE_TOKEN), "TOKEN_CRAFT"), nullptr);

    const TableInventoryOptions* inventory = Table::Get<TableInventoryOptions>();
    ASSERT_NE(inventory, nullptr);
    ASSERT_NE(inventory->GetInventoryOptions(), nullptr);
    EXPECT_GT(inventory->GetInventoryOptions()->InventoryDefaultSlotCount, 0);
    // A default equal to the maximum is allowed; a larger one would start an inventory above its
    // own limit.
    EXPECT_LE(inventory->GetInventoryOptions()->InventoryDefaultSlotCount,
              inventory->GetInventoryOptions()->InventoryMaxSlotCount);
}

} // namespace
