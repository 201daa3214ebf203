/*
 * Checks how a multiplayer season level is found from an amount of experience or from a level
 * number. Rows hold the Exp at which a level starts, so a lookup has to find the row whose start
 * has been reached while the next row's has not. The fixture tests load small tables to probe the
 * edges, an empty table and rows out of order. The design test checks that the design rows rise
 * steadily, which the search by experience relies on.
 */
#include "data/tables/TableMultiPlaySeasonLevel.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

// Turns a missing row into an empty optional, so that found and missing results can be compared in
// one expression without dereferencing null.
std::optional<int> LevelOf(const Qorvel::MultiplaySeasonLevelData* row) {
    return row ? std::optional<int>(row->Level) : std::nullopt;
}

class TableMultiPlaySeasonLevelTest : public testing::Test {
protected:
    // Calling it again in the same test overwrites the file and loads the table anew. Use the
    // returned table before the next call.
    const TableMultiPlaySeasonLevel* Load(const char* text) {
        _folder.Write("MultiPlay_Season_Level.json", text);
        Table::Load(*TableRegistry::Find<TableMultiPlaySeasonLevel>());
        return Table::Get<TableMultiPlaySeasonLevel>();
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(TableMultiPlaySeasonLevelTest, TheLevelOfAnExpAtTheEdgesOfEachLevel) {
    const TableMultiPlaySeasonLevel* levels = Load(R"([
      {"Level":1,"Exp":0,"Attack":80,"Defence":81,"Health":82,"Luck":83},
      {"Level":2,"Exp":100,"Attack":90},
      {"Level":3,"Exp":250,"Attack":100}
    ])");
    ASSERT_NE(levels, nullptr);

    struct Case {
        int Exp;
        std::optional<int> Level;
    };
    // The values sit on both sides of the starts at 0, 100 and 250: 99 is still level 1 and 100 is
    // already level 2. Below the first start there is no level, and the last level has no upper
    // limit, so 10000 stays at 3.
    for (const Case& c :
         {Case{-1, std::nullopt}, Case{0, 1}, Case{99, 1}, Case{100, 2}, Case{249, 2}, Case{250, 3}, Case{10000, 3}}) {
        EXPECT_EQ(LevelOf(levels->GetFromExp(c.Exp)), c.Level) << "exp " << c.Exp;
    }
    const Qorvel::MultiplaySeasonLevelData* first = levels->GetFromLevel(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Attack, 80);
    EXPECT_EQ(first->Defence, 81);
    EXPECT_EQ(first->Health, 82);
    EXPECT_EQ(first->Luck, 83);
    EXPECT_EQ(levels->GetFromLevel(4), nullptr) << "the top level has no next one";
}

// The first row need not start at 0; experience below its start gives null instead of being raised
// to level 1.
TEST_F(TableMultiPlaySeasonLevelTest, ExpBelowTheFirstLevelHasNoLevel) {
    const TableMultiPlaySeasonLevel* levels = Load(R"([{"Level":1,"Exp":10},{"Level":2,"Exp":20}])");

    EXPECT_EQ(levels->GetFromExp(5), nullptr);
    EXPECT_EQ(levels->GetFromExp(9), nullptr);
    EXPECT_EQ(LevelOf(levels->GetFromExp(10)), 1);
}

TEST_F(TableMultiPlaySeasonLevelTest, ASingleRowAndNoRows) {
    EXPECT_EQ(LevelOf(Load(R"([{"Level":7,"Exp":0}])")->GetFromExp(0)), 7);
    EXPECT_EQ(LevelOf(Table::Get<TableMultiPlaySeasonLevel>()->GetFromExp(1 << 30)), 7);
    // An empty array still gives a loaded table, so the call is made on a real object and the
    // lookup itself returns null.
    EXPECT_EQ(Load("[]")->GetFromExp(0), nullptr);
    EXPECT_EQ(Table::Get<TableMultiPlaySeasonLevel>()->GetFromLevel(1), nullptr);
}

// The search follows file order and does not sort. For 150, the first row fits because the row
// after it starts at 300. For 350, that row fails, the 300 row fails since its successor starts at
// 100, and the last row, level 2, is taken.
TEST_F(TableMultiPlaySeasonLevelTest, RowsOutOfOrderGiveTheFirstRowPassingBothTests) {
    const TableMultiPlaySeasonLevel* levels =
        Load(R"([{"Level":1,"Exp":0},{"Level":3,"Exp":300},{"Level":2,"Exp":100}])");

    EXPECT_EQ(LevelOf(levels->GetFromExp(150)), 1);
    EXPECT_EQ(LevelOf(levels->GetFromExp(350)), 2);
}

TEST(TableMultiPlaySeasonLevelDesignTest, LevelsRiseWithExpAndKeepAtMostTheWholeStat) {
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    Table::Load(*TableRegistry::Find<TableMultiPlaySeasonLevel>());
    const TableMultiPlaySeasonLevel* levels = Table::Get<TableMultiPlaySeasonLevel>();
    ASSERT_NE(levels, nullptr);
    ASSERT_FALSE(levels->GetRows().empty());

    // With the first row starting above 0, a player without experience would have no level at all.
    EXPECT_EQ(LevelOf(levels->GetFromExp(0)), levels->GetRows().front().Level) << "a new player has a level";
    const Qorvel::MultiplaySeasonLevelData* previous = nullptr;
    for (const Qorvel::MultiplaySeasonLevelData& row : levels->GetRows()) {
        // The first row has no predecessor, so the step checks begin at the second one.
        if (previous) {
            EXPECT_GT(row.Exp, previous->Exp) << row.Level;
            EXPECT_EQ(row.Level, previous->Level + 1);
        }
        // The four stats are percentages and must stay between 0 and 100.
        for (int percent : {row.Attack, row.Defence, row.Health, row.Luck}) {
            EXPECT_GE(percent, 0);
            EXPECT_LE(percent, 100);
        }
        EXPECT_EQ(levels->GetFromExp(row.Exp), &row) << "a level starts at its Exp";
        previous = &row;
    }
}

} // namespace
