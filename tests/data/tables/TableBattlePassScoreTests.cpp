/*
 * Checks the look-up of battle pass experience by score type, where the caller passes a number and
 * the table's rows are keyed by a Korean description text. One test uses a written file to show
 * which texts match and what a miss returns; the other checks that the design data gives
 * experience for the whole range of types.
 */
#include "data/enums/QorvelEnums.h"
#include "data/tables/TableBattlePassScore.h"

#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using Qorvel::BattlePassScoreType;
using testsupport::TableFixture;
using testsupport::TempTableFolder;

// The look-up takes a plain int, which also lets the test ask for 77, a number without a score
// row.
int Type(BattlePassScoreType type) {
    return static_cast<int>(type);
}

TEST(TableBattlePassScoreTest, ATypeIsFoundByItsDescriptionTextOnly) {
    testsupport::LogCapture log;
    TempTableFolder folder;
    TableFixture tables(folder.Path());
    // The first row carries the enum member's own name with 999 experience. The look-up for that
    // member must skip it and give 10 from the row with the description text.
    folder.Write("BattlePassScore.json", R"([
        {"Id":"SIngleStageClear","exp":999},
        {"Id":"아무것도아님","exp":7},
        {"Id":"싱글_스테이지_클리어","exp":10},
        {"Id":"방탈출_레벨업","exp":30}])");
    Table::Load(*TableRegistry::Find<TableBattlePassScore>());
    const TableBattlePassScore* scores = Table::Get<TableBattlePassScore>();
    ASSERT_NE(scores, nullptr);

    EXPECT_EQ(scores->GetBattlePassScoreData(Type(BattlePassScoreType::SIngleStageClear)), 10);
    EXPECT_EQ(scores->GetBattlePassScoreData(Type(BattlePassScoreType::MultiGradeUp)), 30);
    // A miss gives -1 and not 0, so a caller must test for it before adding the result to a total.
    EXPECT_EQ(scores->GetBattlePassScoreData(Type(BattlePassScoreType::MultiStageClear)), -1);
    EXPECT_EQ(scores->GetBattlePassScoreData(77), -1);
    ASSERT_NE(scores->GetRowByKey("싱글_스테이지_클리어"), nullptr) << "the rows are keyed by their Id text";
}

TEST(TableBattlePassScoreDesign, EveryScoreTypeEarnsExperience) {
    engine::Engine engine;
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    tables.LoadAll();

    const TableBattlePassScore* scores = Table::Get<TableBattlePassScore>();
    ASSERT_NE(scores, nullptr);
    // Walks the numeric values from the first named type to the last, so a type whose value lies
    // outside these two bounds is not checked here.
    for (int type = Type(BattlePassScoreType::SIngleStageClear); type <= Type(BattlePassScoreType::MultiGradeUp);
         ++type) {
        EXPECT_GT(scores->GetBattlePassScoreData(type), 0) << type;
    }
}

} // namespace
