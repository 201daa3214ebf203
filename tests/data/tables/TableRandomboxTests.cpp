/*
 * Covers random boxes: the contents table, which holds one row per reward, and the settings table,
 * which describes a box by id. The fixture tests load each of them alone from JSON in a temporary
 * folder and check grouping, exact ids and repeated ids. The design test joins both with the item
 * table, so that a box has a setting and contents, and a setting has rows. Reward texts are
 * returned as written and only become item forms when passed to the DSL parser.
 */
#include "data/ItemForm.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableRandombox.h"
#include "data/tables/TableRandomboxSetting.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;
using Strings = std::vector<std::string>;

class TableRandomboxTest : public testing::Test {
protected:
    // The file is written first because the load reads it from the folder; the name must be the
    // one that table T expects.
    template <class T> const T* Load(const char* file, const char* text) {
        _folder.Write(file, text);
        return _tables.Load<T>();
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

// BOX_A's two rows are split by a row of BOX_B, so the rewards must be gathered from the whole
// table and not from one run of neighbouring rows.
TEST_F(TableRandomboxTest, RewardsOfABoxAreItsCellsInFileOrder) {
    const TableRandombox* boxes = Load<TableRandombox>("Randombox_Prob.json", R"([
      {"ID":"BOX_A","Reward":"타입:골드,아이디:0,수량:100","Prob":50},
      {"ID":"BOX_B","Reward":"타입:캐시,아이디:0,수량:5","Prob":100},
      {"ID":"BOX_A","Reward":"타입:토큰,아이디:T,수량:2","Prob":50}
    ])");
    ASSERT_NE(boxes, nullptr);

    EXPECT_EQ(boxes->GetRewards("BOX_A"), (Strings{"타입:골드,아이디:0,수량:100", "타입:토큰,아이디:T,수량:2"}));
    EXPECT_EQ(boxes->GetRewards("BOX_B"), (Strings{"타입:캐시,아이디:0,수량:5"}));
    EXPECT_EQ(boxes->GetRows()[0].Prob, 50);
}

// An unknown id gives an empty list, so callers can loop over the result without a separate check.
TEST_F(TableRandomboxTest, ABoxWithoutRowsHasNoRewards) {
    const TableRandombox* boxes =
        Load<TableRandombox>("Randombox_Prob.json", R"([{"ID":"BOX_A","Reward":"타입:골드,아이디:0,수량:1"}])");

    EXPECT_TRUE(boxes->GetRewards("BOX_Z").empty());
    EXPECT_TRUE(boxes->GetRewards("box_a").empty()) << "ids compare exactly";
    EXPECT_TRUE(boxes->GetRewards("").empty());
}

TEST_F(TableRandomboxTest, SettingsAreFoundByIdAndTheirKindByDescription) {
    // Type is written as a description text and mapped to the enum, while the other columns are
    // taken as plain strings.
    const TableRandomboxSetting* settings = Load<TableRandomboxSetting>("Common_Randombox_Setting.json", R"([
      {"ID":"BOX_A","Type":"패키징","NameString":"name a","DescString":"desc a","Resources":"icon_a"},
      {"ID":"BOX_B","Type":"단일","NameString":"name b"}
    ])");
    ASSERT_NE(settings, nullptr);

    const Qorvel::CommonRandomboxSettingData* a = settings->GetRandomboxSettingData("BOX_A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Type, Qorvel::RandomboxType::Package);
    EXPECT_EQ(a->NameString, "name a");
    EXPECT_EQ(a->DescString, "desc a");
    EXPECT_EQ(a->Resources, "icon_a");
    ASSERT_NE(settings->GetRandomboxSettingData("BOX_B"), nullptr);
    EXPECT_EQ(settings->GetRandomboxSettingData("BOX_B")->Type, Qorvel::RandomboxType::Single);
    EXPECT_EQ(settings->GetRandomboxSettingData("BOX_C"), nullptr);
    // The named lookup and the general key lookup must hand out the same stored row, which the
    // pointer comparison shows.
    EXPECT_EQ(settings->GetRowByKey("BOX_B"), settings->GetRandomboxSettingData("BOX_B"));
}

// A repeated id does not stop the load: both rows stay in GetRows, both lookups return the first,
// and an error naming the table is logged. The second row can then be reached only by walking the
// rows.
TEST_F(TableRandomboxTest, ARepeatedSettingIdGivesTheFirstRowAndIsReported) {
    const TableRandomboxSetting* settings = Load<TableRandomboxSetting>("Common_Randombox_Setting.json", R"([
      {"ID":"BOX_A","Type":"단일","NameString":"first"},
      {"ID":"BOX_A","Type":"패키징","NameString":"second"}
    ])");

    ASSERT_NE(settings->GetRandomboxSettingData("BOX_A"), nullptr);
    EXPECT_EQ(settings->GetRandomboxSettingData("BOX_A")->NameString, "first");
    EXPECT_EQ(settings->GetRowByKey("BOX_A")->NameString, "first");
    EXPECT_EQ(settings->GetRows().size(), 2u);
    EXPECT_TRUE(_log.HasError("Common_Randombox_Setting"));
}

TEST(TableRandomboxDesignTest, EveryBoxHasASettingAndContentsThatParse) {
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    Table::Load(*TableRegistry::Find<TableRandombox>());
    Table::Load(*TableRegistry::Find<TableRandomboxSetting>());
    Table::Load(*TableRegistry::Find<TableCommonItemInfo>());
    const TableRandombox* boxes = Table::Get<TableRandombox>();
    const TableRandomboxSetting* settings = Table::Get<TableRandomboxSetting>();
    const TableCommonItemInfo* items = Table::Get<TableCommonItemInfo>();
    ASSERT_TRUE(boxes && settings && items);
    ASSERT_FALSE(settings->GetRows().empty());

    // Goes from settings to contents; the loop after it goes the other way, so an id present in
    // only one of the two tables is caught whichever side it is on.
    for (const Qorvel::CommonRandomboxSettingData& setting : settings->GetRows()) {
        const Strings rewards = boxes->GetRewards(setting.ID);
        EXPECT_FALSE(rewards.empty()) << setting.ID;
        for (const std::string& reward : rewards) {
            const std::vector<Qorvel::ItemForm> forms = Qorvel::DslUtil::ParseItemForm(reward);
            // An empty result means the text did not parse. Stopping here matters because the loop
            // below would otherwise check nothing and pass.
            ASSERT_FALSE(forms.empty()) << reward;
            for (const Qorvel::ItemForm& form : forms) {
                EXPECT_GT(form.itemValue, 0) << reward;
                // Only tokens are looked up in the item table, by type and id together; other
                // reward types are checked for a positive amount alone.
                if (form.itemType == Define::ITEM_TYPE::ITEM_TYPE_TOKEN) {
                    EXPECT_NE(items->Get(static_cast<std::int32_t>(form.itemType), form.itemId), nullptr) << reward;
                }
            }
        }
    }
    for (const Qorvel::RandomboxProbData& row : boxes->GetRows()) {
        EXPECT_NE(settings->GetRandomboxSettingData(row.ID), nullptr) << row.ID;
    }
    EXPECT_FALSE(log.HasWarning(""));
}

} // namespace
