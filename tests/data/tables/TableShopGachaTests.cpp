/*
 * Checks how gacha rows are sorted into an equipment map and a consumable map, each keyed by
 * group, and how a row is found by Id. The fixture tests feed short JSON texts through Load, which
 * writes the file, loads the table and returns it. The TableShopGachaDesign tests instead load the
 * project's real design folder with LoadAll and check rules that its data must keep, across the
 * gacha and advert tables.
 */
#include "data/tables/TableShopGacha.h"

#include "data/DesignItemForms.h"
#include "data/ItemForm.h"
#include "data/tables/TableAd.h"
#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

// The map as (group, ids) pairs in its order.
std::vector<std::pair<int, std::vector<std::string>>> Groups(const TableShopGacha::GachaMap& map) {
    std::vector<std::pair<int, std::vector<std::string>>> groups;
    for (const auto& [group, rows] : map) {
        std::vector<std::string> ids;
        for (const Qorvel::ShopGachaData* row : rows) {
            ids.push_back(row->Id);
        }
        // The ids are moved because the vector is rebuilt for the next group anyway.
        groups.emplace_back(group, std::move(ids));
    }
    return groups;
}

class TableShopGachaTest : public testing::Test {
protected:
    // The file has to be written before the table loads, since the rows are read from the folder
    // during Table::Load.
    const TableShopGacha* Load(const char* text) {
        _folder.Write("ShopGacha.json", text);
        Table::Load(*TableRegistry::Find<TableShopGacha>());
        return Table::Get<TableShopGacha>();
    }

    testsupport::LogCapture _log;
    TempTableFolder _folder;
    // Takes its path from _folder, which therefore has to be declared first.
    TableFixture _tables{_folder.Path()};
};

TEST_F(TableShopGachaTest, GroupsComeInTheOrderTheyFirstAppear) {
    // Group 5 is met before group 2, so the equipment map lists 5 first and is not sorted by
    // number. The rows of one group need not be adjacent: e5a, e5b and e5c are spread over the
    // file yet end up together in file order. p1 shares group 5 but has another category, so it is
    // in neither map.
    const TableShopGacha* gacha = Load(R"([
        {"Id":"e5a","Category":"장비가챠","Group":5},
        {"Id":"c1a","Category":"소모품가챠","Group":1},
        {"Id":"e5b","Category":"장비가챠","Group":5},
        {"Id":"e2a","Category":"장비가챠","Group":2},
        {"Id":"c1b","Category":"소모품가챠","Group":1},
        {"Id":"e5c","Category":"장비가챠","Group":5},
        {"Id":"p1","Category":"패키지","Group":5}])");

    using Expected = std::vector<std::pair<int, std::vector<std::string>>>;
    EXPECT_EQ(Groups(gacha->GetEquipmentGachaMap()), (Expected{{5, {"e5a", "e5b", "e5c"}}, {2, {"e2a"}}}));
    EXPECT_EQ(Groups(gacha->GetConsumeGachaMap()), (Expected{{1, {"c1a", "c1b"}}}));
}

TEST_F(TableShopGachaTest, GetMatchesTheIdExactly) {
    const TableShopGacha* gacha = Load(R"([{"Id":"Draw","Count":1},{"Id":"Draw10","Count":10}])");

    ASSERT_NE(gacha->Get("Draw10"), nullptr);
    EXPECT_EQ(gacha->Get("Draw10")->Count, 10);
    // Differs from "Draw" only in its first letter, which is enough to miss.
    EXPECT_EQ(gacha->Get("draw"), nullptr);
    EXPECT_FALSE(gacha->GetEquipmentGachaMap().empty()) << "a row without a category is EquipmentGacha (0)";
}

TEST(TableShopGachaDesign, EverySlotHasOneOrASingleAndAMultipleDrawAndKnownAdverts) {
    engine::Engine engine;
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    tables.LoadAll();

    const TableShopGacha* gacha = Table::Get<TableShopGacha>();
    const TableAd* ads = Table::Get<TableAd>();
    ASSERT_NE(gacha, nullptr);
    ASSERT_NE(ads, nullptr);
    // The braced list copies both maps, but the copies hold pointers to the same table rows, so
    // the rows read below are the originals.
    for (const TableShopGacha::GachaMap& map : {gacha->GetEquipmentGachaMap(), gacha->GetConsumeGachaMap()}) {
        EXPECT_FALSE(map.empty());
        for (const auto& [group, rows] : map) {
            // An assertion rather than an expectation, so the test stops before rows[0] and
            // rows[1] are read from a group of the wrong size.
            ASSERT_TRUE(rows.size() == 1u || rows.size() == 2u) << "group " << group;
            if (rows.size() == 2u) {
                // With two rows the smaller draw must come first in the file, because a group
                // keeps file order; equal counts fail too.
                EXPECT_LT(rows[0]->Count, rows[1]->Count) << "group " << group;
            }
        }
    }
    for (const Qorvel::ShopGachaData& row : gacha->GetRows()) {
        // An empty AdId means the row has no advert, so only filled ones must exist in the advert
        // table.
        if (!row.AdId.empty()) {
            EXPECT_NE(ads->Get(row.AdId), nullptr) << row.Id;
        }
    }
}

using testsupport::ExpectItemForms;

TEST(TableShopGachaDesign, DrawPricesAreItemForms) {
    engine::Engine engine;
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    tables.LoadAll();

    for (const Qorvel::ShopGachaData& row : Table::Get<TableShopGacha>()->GetRows()) {
        ExpectItemForms(log, row.Currency, row.Id);
    }
}

} // namespace
