/*
 * Checks that mission rows from separate JSON files are read with the right defaults and are found
 * by id through one combined lookup. The fixture tests write small JSON files into a temporary
 * folder, load them through the table registry and then query the tables that Table::Get returns.
 * The two design tests load the design data folder instead and check rules that span tables, such
 * as ids not shadowed by another file and categories that have a row. A file has to be written
 * before its table is loaded, since loading is what reads it.
 */
#include "data/tables/TableMission.h"

#include "data/DesignItemForms.h"
#include "data/ItemForm.h"
#include "data/tables/TableCategoryMission.h"
#include "data/tables/TableCharacterMission.h"
#include "data/tables/TableMissionCategory.h"
#include "data/tables/TableSpotMission.h"
#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

class TableMissionTest : public testing::Test {
protected:
    engine::Engine _engine;
    testsupport::LogCapture _log;
    // The folder is declared before the tables because members are built in declaration order and
    // _tables takes the folder's path while it is being built.
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(TableMissionTest, GetAllMissionPrefersMissionThenCategoryThenCharacterThenSpot) {
    // The overlapping ids decide the order step by step: "all" is in the mission, category and
    // spot files, "cat" in category and character, "chr" in character and spot, and "spot" in the
    // spot file alone. Name records which file a returned row came from.
    _folder.Write("Mission.json", R"([{"Id":"all","Name":"mission"}])");
    _folder.Write("CategoryMission.json", R"([{"Id":"all","Name":"category"},{"Id":"cat","Name":"category"}])");
    _folder.Write("CharacterMission_1.json", R"([{"Id":"cat","Name":"character"},{"Id":"chr","Name":"character"}])");
    _folder.Write("SpotMission.json",
                  R"([{"Id":"all","Name":"spot"},{"Id":"chr","Name":"spot"},{"Id":"spot","Name":"spot"}])");
    _tables.LoadAll();

    const TableMission* missions = Table::Get<TableMission>();
    ASSERT_NE(missions, nullptr);
    struct Case {
        const char* Id;
        const char* From;
    };
    for (const Case& test :
         {Case{"all", "mission"}, Case{"cat", "category"}, Case{"chr", "character"}, Case{"spot", "spot"}}) {
        const Qorvel::MissionData* row = missions->GetAllMission(test.Id);
        ASSERT_NE(row, nullptr) << test.Id;
        EXPECT_EQ(row->Name, test.From) << test.Id;
    }
    // Ids match by exact case, and an id found in none of the four tables gives null.
    EXPECT_EQ(missions->GetAllMission("ALL"), nullptr);
    EXPECT_EQ(missions->GetAllMission("none"), nullptr);
    EXPECT_EQ(missions->Get("spot"), nullptr) << "Get reads Mission.json only";
}

TEST_F(TableMissionTest, GetAllMissionSkipsTablesThatAreNotLoaded) {
    _folder.Write("Mission.json", R"([{"Id":"m"}])");
    // Only the Mission table is loaded, so the search for "x" has to pass over the three tables
    // that hold no data and still end in null.
    Table::Load(*TableRegistry::Find<TableMission>());

    const TableMission* missions = Table::Get<TableMission>();
    ASSERT_NE(missions, nullptr);
    EXPECT_NE(missions->GetAllMission("m"), nullptr);
    EXPECT_EQ(missions->GetAllMission("x"), nullptr);
}

TEST_F(TableMissionTest, ColumnsReadWithTheirDefaultsAndDescriptionTexts) {
    // The rows differ in what they leave out: "open" has no dates and no Reset, "window" has both
    // dates, and "noEnd" has an explicit null. Enum columns are written as description texts, and
    // GoalCount is the string "20" but reads as the number 20.
    _folder.Write("SpotMission.json", R"([
        {"Id":"open","Goal":"처치","Category":"스팟미션","GoalCount":"20","C_value":true},
        {"Id":"window","StartTime":"2027-01-01T00:00:00","EndTime":"2027-01-15T12:30:00","Reset":"일일"},
        {"Id":"noEnd","EndTime":null}])");
    Table::Load(*TableRegistry::Find<TableSpotMission>());
    const TableSpotMission* spot = Table::Get<TableSpotMission>();

    const Qorvel::MissionData* open = spot->Get("open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->Goal, Qorvel::StatisticType::Kill);
    EXPECT_EQ(open->Category, Qorvel::MissionCategoryType::Spot);
    EXPECT_EQ(open->GoalCount, 20);
    EXPECT_TRUE(open->C_value);
    EXPECT_EQ(open->Reset, "없음");
    // Absent dates become the widest possible window, from the minimum to the maximum date, so a
    // mission without dates is not limited by time.
    EXPECT_EQ(open->StartTime, engine::DateTime::MinValue());
    EXPECT_EQ(open->EndTime, engine::DateTime::MaxValue());

    const Qorvel::MissionData* window = spot->Get("window");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->StartTime, engine::DateTime::FromParts(2027, 1, 1));
    EXPECT_EQ(window->EndTime, engine::DateTime::FromParts(2027, 1, 15, 12, 30));
    EXPECT_EQ(window->Reset, "일일");

    const Qorvel::MissionData* noEnd = spot->Get("noEnd");
    ASSERT_NE(noEnd, nullptr);
    // An explicit null is not the same as an absent column: EndTime stays empty instead of taking
    // the maximum date, so callers must test it before dereferencing.
    EXPECT_FALSE(noEnd->EndTime.has_value());
    EXPECT_EQ(noEnd->StartTime, engine::DateTime::MinValue());
}

TEST_F(TableMissionTest, CategoriesAreFoundByTypeOrById) {
    _folder.Write("MissionCategory.json", R"([
        {"Id":"weekly","Type":"주간미션","Reset":"주간"},
        {"Id":"daily","Type":"일일미션","Reset":"일일"},
        {"Id":"weekly2","Type":"주간미션"}])");
    Table::Load(*TableRegistry::Find<TableMissionCategory>());
    const TableMissionCategory* categories = Table::Get<TableMissionCategory>();

    // The int overload searches by Type and the string overload by Id. Two rows have the weekly
    // type, and the first in the file, "weekly", is the one returned; "weekly2" is reached here by
    // its Id.
    ASSERT_NE(categories->Get(static_cast<int>(Qorvel::MissionCategoryType::Weekly)), nullptr);
    EXPECT_EQ(categories->Get(static_cast<int>(Qorvel::MissionCategoryType::Weekly))->Id, "weekly");
    EXPECT_EQ(categories->Get(static_cast<int>(Qorvel::MissionCategoryType::Daily))->Reset, "일일");
    EXPECT_EQ(categories->Get(static_cast<int>(Qorvel::MissionCategoryType::Spot)), nullptr);
    ASSERT_NE(categories->Get(std::string("weekly2")), nullptr);
    EXPECT_EQ(categories->Get(std::string("weekly2"))->Type, Qorvel::MissionCategoryType::Weekly);
    EXPECT_EQ(categories->Get(std::string("Daily")), nullptr);
}

TEST(TableMissionDesign, EveryMissionResolvesAndEveryCategoryHasARow) {
    engine::Engine engine;
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    tables.LoadAll();

    const TableMission* missions = Table::Get<TableMission>();
    const TableSpotMission* spot = Table::Get<TableSpotMission>();
    const TableCategoryMission* category = Table::Get<TableCategoryMission>();
    const TableMissionCategory* categories = Table::Get<TableMissionCategory>();
    ASSERT_TRUE(missions && spot && category && categories);
    ASSERT_FALSE(missions->GetRows().empty());
    for (const auto* table : {&missions->GetRows(), &spot->GetRows(), &category->GetRows()}) {
        for (const Qorvel::MissionData& row : *table) {
            // Comparing addresses rather than ids proves that the lookup ends at this very row. A
            // spot row whose id also stood in Mission.json would get the mission row back and fail
            // here.
            EXPECT_EQ(missions->GetAllMission(row.Id), &row) << row.Id << " is shadowed by another file";
            EXPECT_GT(row.GoalCount, 0) << row.Id;
            EXPECT_NE(static_cast<int>(row.Goal), 0) << row.Id;
            EXPECT_NE(categories->Get(static_cast<int>(row.Category)), nullptr) << row.Id;
        }
    }
    for (const Qorvel::MissionData& row : spot->GetRows()) {
        // Both dates are optional values, so their presence is asserted before they are
        // dereferenced below; a spot row with a null date fails at this point.
        ASSERT_TRUE(row.StartTime && row.EndTime) << row.Id;
        EXPECT_LT(*row.StartTime, *row.EndTime) << row.Id;
    }
}

using testsupport::ExpectItemForms;

TEST(TableMissionDesign, RewardsAreItemForms) {
    engine::Engine engine;
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    tables.LoadAll();

    for (const auto* table : {&Table::Get<TableMission>()->GetRows(), &Table::Get<TableSpotMission>()->GetRows(),
                              &Table::Get<TableCategoryMission>()->GetRows()}) {
        for (const Qorvel::MissionData& row : *table) {
            ExpectItemForms(log, row.Reward, row.Id);
        }
    }
    // Character mission rows are handed out as pointers, unlike the rows of the other three
    // tables, so they need a loop of their own.
    for (const Qorvel::MissionData* row : Table::Get<TableCharacterMission>()->GetRows()) {
        ExpectItemForms(log, row->Reward, row->Id);
    }
}

} // namespace
