/*
 * Checks the medical kit rows and the healing worked out from them. A kit is found by its Id, and
 * GetHealAmount then takes its Value as a percentage of the maximum HP.
 */
#include "data/tables/TableMedicalKitSetting.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

TEST(TableMedicalKitSettingTest, KitsAreTheFirstRowWithTheIdAndAMissIsSilent) {
    testsupport::LogCapture log;
    TempTableFolder folder;
    TableFixture tables(folder.Path());
    folder.Write("MedicalKitSetting.json", R"([{"Id":2,"Value":35},{"Id":1,"Value":20},{"Id":2,"Value":90}])");
    Table::Load(*TableRegistry::Find<TableMedicalKitSetting>());
    const TableMedicalKitSetting* kits = Table::Get<TableMedicalKitSetting>();
    ASSERT_NE(kits, nullptr);

    ASSERT_NE(kits->GetMedicalKitSetting(2), nullptr);
    // Comparing addresses proves that the lookup returns the stored row itself, and the first of
    // the two with Id 2.
    EXPECT_EQ(kits->GetMedicalKitSetting(2), &kits->GetRows()[0]);
    EXPECT_EQ(kits->GetMedicalKitSetting(2)->Value, 35);
    ASSERT_NE(kits->GetMedicalKitSetting(1), nullptr);
    EXPECT_EQ(kits->GetMedicalKitSetting(1)->Value, 20);

    EXPECT_EQ(kits->GetMedicalKitSetting(7), nullptr);
    EXPECT_EQ(kits->GetMedicalKitSetting(0), nullptr);
    // A missing kit gives null without a warning, so callers have only the pointer to go by.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.CountErrors(), 0);
}

TEST(TableMedicalKitSettingTest, HealIsMaxHpTimesValueOverAHundredCut) {
    struct Case {
        int MaxHp;
        int Value;
        int Heal;
    };
    // The product is divided last and the fraction dropped: 87 x 35 = 3045 gives 30, and 99 x 1
    // gives 0. In the last two cases the product no longer fits in an int, so it needs a wider
    // type; 2,000,000,000 x 1,000,000 / 100 is still too large and is held at the largest int.
    const Case cases[] = {
        {87, 35, 30},  // 3045 / 100
        {100, 35, 35}, //
        {99, 1, 0},    // below one point heals nothing
        {80, 0, 0},    //
        {0, 50, 0},    //
        {50, 200, 100},
        {87, -35, -30}, // cut toward zero
        {2'000'000'000, 100, 2'000'000'000},
        {2'000'000'000, 1'000'000, std::numeric_limits<int>::max()}, // no overflow
    };
    for (const Case& test : cases) {
        Qorvel::MedicalKitSettingData kit{.Id = 1, .Value = test.Value};
        EXPECT_EQ(TableMedicalKitSetting::GetHealAmount(kit, test.MaxHp), test.Heal)
            << test.MaxHp << " x " << test.Value;
    }
}

} // namespace
