/*
 * Checks that shop rows are put on the package and currency shelves in file order, that look-ups
 * by Id are exact, and that stamina offers are kept in a table of their own although they use the
 * same row type. The fixture tests write small files into a temporary folder and load one table
 * with _tables.Load. The TableShopDesign tests load the whole design folder and check links
 * between the shop, stamina and advert tables, as well as the form of prices and rewards.
 */
#include "data/tables/TableShop.h"

#include "data/DesignItemForms.h"
#include "data/ItemForm.h"
#include "data/tables/TableAd.h"
#include "data/tables/TableStamina.h"
#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

// Reduces a shelf to its ids, so that content and order can be compared in one expectation.
std::vector<std::string> Ids(const std::vector<const Qorvel::ShopData*>& rows) {
    std::vector<std::string> ids;
    for (const Qorvel::ShopData* row : rows) {
        ids.push_back(row->Id);
    }
    return ids;
}

class TableShopTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    TempTableFolder _folder;
    // Reads the path of _folder when constructed, so the order of these two members matters.
    TableFixture _tables{_folder.Path()};
};

TEST_F(TableShopTest, ShelvesKeepFileOrderAcrossShopFiles) {
    _folder.Write("Shop.json", R"([{"Id":"p1","Category":"패키지","Currency":"타입:캐시,아이디:0,수량:10"},
                                   {"Id":"c1","Category":"재화"},
                                   {"Id":"p2","Category":"패키지"}])");
    // A second file with the suffix _2 adds to the same table: p3 follows p1 and p2, and c2
    // follows c1.
    _folder.Write("Shop_2.json", R"([{"Id":"c2","Category":"재화"},{"Id":"p3","Category":"패키지"}])");
    _folder.Write("ShopGacha.json", R"([{"Id":"g1","Category":"장비가챠"}])"); // not a shop file

    const TableShop* shop = _tables.Load<TableShop>();

    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Ids(shop->GetPackages()), (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_EQ(Ids(shop->GetCurrencies()), (std::vector<std::string>{"c1", "c2"}));
    // Three rows from Shop.json and two from Shop_2.json; g1 would make it six if the gacha file
    // were read as well.
    EXPECT_EQ(shop->GetRows().size(), 5u);
}

TEST_F(TableShopTest, GetMatchesTheIdExactlyAndTheFirstRowWins) {
    // Three rows with two distinct ids that differ in letter case, and "Gold" given twice.
    _folder.Write("Shop.json", R"([{"Id":"Gold","Reward":"first"},{"Id":"gold"},{"Id":"Gold","Reward":"second"}])");

    const TableShop* shop = _tables.Load<TableShop>();

    ASSERT_NE(shop->Get("Gold"), nullptr);
    EXPECT_EQ(shop->Get("Gold")->Reward, "first");
    // Compares addresses to show that Get returns the table's own row, here the second one, and
    // not a copy.
    EXPECT_EQ(shop->Get("gold"), &shop->GetRows()[1]);
    EXPECT_EQ(shop->Get("GOLD"), nullptr);
    EXPECT_EQ(shop->Get(""), nullptr);
}

TEST_F(TableShopTest, StaminaOffersComeOnlyFromTheStaminaFile) {
    _folder.Write("Stamina.json", R"([{"Id":"스태미너_01","Currency":"타입:캐시,아이디:0,수량:50"},
                                      {"Id":"스태미너_02","Currency":"-1","AdId":"AD_STAMINA"}])");
    // This offer has a stamina-like Id but lies in the shop file, so the stamina table must not
    // find it.
    _folder.Write("Shop.json", R"([{"Id":"스태미너_03"}])");

    const TableStamina* stamina = _tables.Load<TableStamina>();

    ASSERT_NE(stamina->Get("스태미너_02"), nullptr);
    EXPECT_EQ(stamina->Get("스태미너_02")->AdId, "AD_STAMINA");
    EXPECT_EQ(stamina->Get("스태미너_03"), nullptr);
}

TEST(TableShopDesign, StaminaOffersAndShopShelvesAreConsistent) {
    engine::Engine engine;
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    tables.LoadAll();

    const TableStamina* stamina = Table::Get<TableStamina>();
    const TableAd* ads = Table::Get<TableAd>();
    const TableShop* shop = Table::Get<TableShop>();
    ASSERT_NE(stamina, nullptr);
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(stamina->Get("스태미너_01"), nullptr);
    // The second stamina offer is the one paid by watching an advert, so its AdId has to lead to
    // an existing advert row.
    const Qorvel::ShopData* byAdvert = stamina->Get("스태미너_02");
    ASSERT_NE(byAdvert, nullptr);
    EXPECT_NE(ads->Get(byAdvert->AdId), nullptr) << byAdvert->AdId;
    EXPECT_FALSE(shop->GetPackages().empty());
    EXPECT_FALSE(shop->GetCurrencies().empty());
    // Ties the two shelves to the full row list: a single row with a category that belongs to
    // neither shelf would make the sum too small.
    EXPECT_EQ(shop->GetPackages().size() + shop->GetCurrencies().size(), shop->GetRows().size());
}

using testsupport::ExpectItemForms;

// Goes through three tables because each holds item texts: shop and stamina rows have a price and
// a reward, advert rows only a reward.
TEST(TableShopDesign, PricesAndRewardsAreItemForms) {
    engine::Engine engine;
    testsupport::LogCapture log;
    TableFixture tables(TableFixture::DesignFolder());
    tables.LoadAll();

    for (const Qorvel::ShopData& row : Table::Get<TableShop>()->GetRows()) {
        ExpectItemForms(log, row.Currency, row.Id);
        ExpectItemForms(log, row.Reward, row.Id);
    }
    for (const Qorvel::ShopData& row : Table::Get<TableStamina>()->GetRows()) {
        ExpectItemForms(log, row.Currency, row.Id);
        ExpectItemForms(log, row.Reward, row.Id);
    }
    for (const Qorvel::AdData& row : Table::Get<TableAd>()->GetRows()) {
        ExpectItemForms(log, row.RewardInfo, row.Id);
    }
}

} // namespace
