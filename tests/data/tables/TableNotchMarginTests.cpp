/*
 * Checks the lookup of screen margins by exact width and height, first on three rows written to a
 * temporary folder and then on the design data. A size without a row gives null, which the tests
 * treat as a screen that needs no margin.
 */
#include "data/tables/TableNotchMargin.h"

#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

TEST(TableNotchMarginTest, BothSidesOfTheScreenSizeMustMatch) {
    testsupport::LogCapture log;
    TempTableFolder folder;
    TableFixture tables(folder.Path());
    folder.Write("NotchMargin.json", R"([
        {"width":2436,"height":1125,"margin1":132,"margin2":102},
        {"width":2340,"height":1080,"margin1":96,"margin2":80},
        {"width":2436,"height":1125,"margin1":1,"margin2":1}])");
    Table::Load(*TableRegistry::Find<TableNotchMargin>());
    const TableNotchMargin* margins = Table::Get<TableNotchMargin>();
    ASSERT_NE(margins, nullptr);

    const Qorvel::NotchMarginData* iphone = margins->GetNotchMarginData(2436, 1125);
    ASSERT_NE(iphone, nullptr);
    EXPECT_EQ(iphone->margin1, 132);
    EXPECT_EQ(iphone->margin2, 102);
    ASSERT_NE(margins->GetNotchMarginData(2340, 1080), nullptr);
    EXPECT_EQ(margins->GetNotchMarginData(2340, 1080)->margin1, 96);
    // Width and height are not interchangeable, so the same screen turned by 90 degrees is not
    // found.
    EXPECT_EQ(margins->GetNotchMarginData(1125, 2436), nullptr);
    // Both numbers occur in the table but in different rows, so matching only one side would
    // wrongly find a row here.
    EXPECT_EQ(margins->GetNotchMarginData(2436, 1080), nullptr);
    EXPECT_EQ(margins->GetNotchMarginData(1920, 1080), nullptr);
}

TEST(TableNotchMarginDesign, NotchedPhonesHaveMarginsAndAPlainScreenHasNone) {
    engine::Engine engine;
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    tables.LoadAll();

    const TableNotchMargin* margins = Table::Get<TableNotchMargin>();
    ASSERT_NE(margins, nullptr);
    ASSERT_NE(margins->GetNotchMarginData(2436, 1125), nullptr);
    EXPECT_GT(margins->GetNotchMarginData(2436, 1125)->margin1, 0);
    EXPECT_EQ(margins->GetNotchMarginData(1920, 1080), nullptr);
    EXPECT_EQ(margins->GetNotchMarginData(1280, 720), nullptr);
}

} // namespace
